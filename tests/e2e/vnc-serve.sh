#!/usr/bin/env bash
# The program served over VNC where there is no display: the server listens on the loopback
# addresses only, offers VNC authentication alone (security type 2, never None), refuses a wrong
# answer, and its X display takes no client without the private cookie. Exit 77 (skipped) when
# the VNC server is not installed.
#
#     vnc-serve.sh PROGRAM VNC_SERVE
set -euo pipefail
program=$1
serve=$2

if ! command -v x11vnc >/dev/null; then
    echo "vnc-serve.sh: x11vnc is not installed (scripts/install-deps --vnc); skipped"
    exit 77
fi

work=$(mktemp -d)
server=
cleanup() {
    if [ -n "$server" ]; then
        kill -TERM "$server" 2>/dev/null || true
        wait "$server" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "vnc-serve.sh: $*" >&2
    cat "$work/serve.log" >&2 || true
    exit 1
}

# A free port, away from the usual 5900 that a desktop may use.
port=$((20000 + $$ % 20000))
while ss -ltnH "sport = :$port" | grep -q .; do
    port=$((port + 1))
done

mkdir "$work/home"
HOME="$work/home" VNC_PORT=$port env -u DISPLAY -u WAYLAND_DISPLAY "$serve" "$program" \
    >"$work/serve.log" 2>&1 &
server=$!
for _ in $(seq 300); do
    grep -q "VNC on localhost:$port" "$work/serve.log" && break
    kill -0 "$server" 2>/dev/null || fail "the server ended at start"
    sleep 0.1
done
grep -q "VNC on localhost:$port" "$work/serve.log" || fail "the server did not start"
grep -Eq "password [A-Za-z0-9]{8}$" "$work/serve.log" || fail "no password printed"
display=$(sed -n 's/^vnc-serve: display \(:[0-9]*\),.*/\1/p' "$work/serve.log")

# Listening on the loopback addresses only.
listening=$(ss -ltnH "sport = :$port" | awk '{print $4}')
[ -n "$listening" ] || fail "nothing listens on port $port"
while read -r address; do
    case "$address" in
    "127.0.0.1:$port" | "[::1]:$port") ;;
    *) fail "listens on $address, not only on the loopback addresses" ;;
    esac
done <<<"$listening"

# The RFB handshake offers VNC authentication alone, and a wrong answer is refused.
python3 - "$port" <<'EOF' || fail "the RFB handshake did not go as expected"
import socket, sys
with socket.create_connection(("127.0.0.1", int(sys.argv[1])), timeout=10) as s:
    def take(n):
        data = b""
        while len(data) < n:
            chunk = s.recv(n - len(data))
            if not chunk:
                sys.exit("connection closed")
            data += chunk
        return data
    version = take(12)
    if not version.startswith(b"RFB 003."):
        sys.exit(f"not RFB: {version!r}")
    s.sendall(b"RFB 003.008\n")
    count = take(1)[0]
    types = list(take(count))
    print(f"security types offered: {types}")
    if types != [2]:
        sys.exit(f"offered {types}, not VNC authentication alone")
    s.sendall(bytes([2]))
    take(16)  # the challenge
    s.sendall(bytes(16))  # a wrong answer
    result = int.from_bytes(take(4), "big")
    print(f"security result for a wrong answer: {result}")
    if result == 0:
        sys.exit("a wrong answer was accepted")
EOF

# The X display behind it takes no client without the cookie.
[ -n "$display" ] || fail "no display number printed"
if DISPLAY=$display XAUTHORITY="$work/none" xdpyinfo >/dev/null 2>&1; then
    fail "the X display $display takes clients without its cookie"
fi
pgrep -P "$server" -f "$(basename "$program")" >/dev/null || fail "the program is not running"

# Everything ends with the server.
kill -TERM "$server"
wait "$server" 2>/dev/null || true
server=
sleep 0.5
if ss -ltnH "sport = :$port" | grep -q .; then
    fail "port $port still listens after the end"
fi
# A port another program listens on, on one of the loopback addresses only, is refused: a viewer
# connecting to "localhost" could reach that program and give it the password.
python3 -c '
import socket, sys, time
s = socket.socket()
s.bind(("127.0.0.1", int(sys.argv[1])))
s.listen()
time.sleep(60)' "$port" &
squatter=$!
for _ in $(seq 50); do
    ss -ltnH "sport = :$port" | grep -q . && break
    sleep 0.1
done
status=0
HOME="$work/home" VNC_PORT=$port env -u DISPLAY -u WAYLAND_DISPLAY "$serve" "$program" \
    >"$work/taken.log" 2>&1 || status=$?
kill "$squatter" 2>/dev/null || true
wait "$squatter" 2>/dev/null || true
[ "$status" -ne 0 ] || fail "served on a port another program listens on"
grep -q "port $port is already in use" "$work/taken.log" ||
    fail "no word of the port in use: $(cat "$work/taken.log")"
if grep -q "VNC on localhost" "$work/taken.log"; then
    fail "announced a port another program listens on"
fi
echo "vnc-serve.sh: loopback only, VNC authentication only, a wrong answer refused, a taken port refused"
