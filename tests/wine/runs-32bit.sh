#!/usr/bin/env bash
# Exit status 0 when this kernel runs 32-bit x86 programs, which Wine needs for the 32-bit Windows
# programs (its loader and its Unix side are 32-bit). Some virtual machines' kernels are built
# without it: there exec fails with "Exec format error".
#
# The probe is the smallest 32-bit program: an ELF header, one loaded segment, and the code
# "exit(0)" through int 0x80.
set -u
probe=$(mktemp)
trap 'rm -f "$probe"' EXIT
{
    # ELF header: 32-bit, little-endian, executable for the 386, entry 0x08048054.
    printf '\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00'
    printf '\x02\x00\x03\x00\x01\x00\x00\x00\x54\x80\x04\x08\x34\x00\x00\x00'
    printf '\x00\x00\x00\x00\x00\x00\x00\x00\x34\x00\x20\x00\x01\x00\x00\x00\x00\x00\x00\x00'
    # The segment: the whole file (93 bytes) at 0x08048000, readable and executable.
    printf '\x01\x00\x00\x00\x00\x00\x00\x00\x00\x80\x04\x08\x00\x80\x04\x08'
    printf '\x5d\x00\x00\x00\x5d\x00\x00\x00\x05\x00\x00\x00\x00\x10\x00\x00'
    # mov eax, 1; xor ebx, ebx; int 0x80
    printf '\xb8\x01\x00\x00\x00\x31\xdb\xcd\x80'
} >"$probe"
chmod +x "$probe"
"$probe" 2>/dev/null
