# Sourced by the tests that click into the programs' windows: where a control stands, read from the
# source that places it, so that the clicks follow a window whose layout changes. Positions are in
# the design pixels of the window's client area.
#   control_centre SOURCE NAME  sets centre_x, centre_y: the middle of the control whose object
#                           name is NAME. SOURCE (a path from the checkout's top) places it either
#                           as Make...(parent, "NAME", {x, y, width, height}, ...) or with
#                           setObjectName("NAME") and then setGeometry(x, y, width, height).
#   form_placement SOURCE   sets form_left, form_top, form_width, form_height: where the window's
#                           client area stands at first, SetPlacement(left, top, width, height)
layout_checkout=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)

control_centre() { # SOURCE NAME
    local file="$layout_checkout/$1" rect number='([0-9]+)'
    rect=$(sed -nE "s/.*\"$2\", \{$number, $number, $number, $number\}.*/\1 \2 \3 \4/p" "$file")
    if [ -z "$rect" ]; then
        rect=$(sed -nE "/setObjectName\(\"$2\"\)/,/setGeometry/ \
            s/.*setGeometry\($number, $number, $number, $number\).*/\1 \2 \3 \4/p" "$file")
    fi
    local x y width height
    read -r x y width height <<<"$rect"
    if [ -z "$height" ]; then
        echo "layout: $1 places no control named $2" >&2
        return 1
    fi
    centre_x=$((x + width / 2)) centre_y=$((y + height / 2))
}

form_placement() { # SOURCE
    local number='([0-9]+)'
    read -r form_left form_top form_width form_height < <(sed -nE \
        "s/.*SetPlacement\($number, $number, $number, $number\).*/\1 \2 \3 \4/p" \
        "$layout_checkout/$1")
    if [ -z "$form_height" ]; then
        echo "layout: $1 sets no placement" >&2
        return 1
    fi
}
