#!/usr/bin/env bash
# Weston as installed offers its own input method (weston-keyboard), which composes no Hangul. With no
# QT_IM_MODULE the program's own composer must still compose: g k s r m f types 한글, Enter reaches the control.
set -u
XWIN=$2 OUT=$3
VORNIX=$(dirname "$XWIN")/typing_tryout
command -v xdotool >/dev/null || { echo "SKIP: xdotool is not installed"; exit 77; }
. "$(dirname "$0")/xvfb.sh"
. "$(dirname "$0")/wayland.sh"
mkdir -p "$OUT"
start_weston "$OUT/gui_weston_hangul.weston.log" || { echo "FAIL: weston did not start"; exit 1; }
grep -q "launching '.*weston-keyboard'" "$OUT/gui_weston_hangul.weston.log" ||
    { echo "FAIL: weston started no input method"; exit 1; }
# Weston's X window takes the keys while the pointer is over it.
DISPLAY=$XVFB_DISPLAY xdotool mousemove 700 400
unset QT_IM_MODULE QT_IM_MODULES
# Emptied first: the tryout's own redirection may come after the first look, which would read an old run's.
: >"$OUT/gui_weston_hangul.out"
VORNIX_DUMP_TYPED=1 VORNIX_TRYOUT_QUIT_AT_END=1 "$VORNIX" >"$OUT/gui_weston_hangul.out" 2>"$OUT/gui_weston_hangul.log" &
PID=$!
# Weston gives a new window the keys.
for _ in $(seq 100); do grep -q '^focused' "$OUT/gui_weston_hangul.out" && break; sleep 0.1; done
grep -q '^focused' "$OUT/gui_weston_hangul.out" || { kill $PID; echo "FAIL: the window never had the keys"; exit 1; }
DISPLAY=$XVFB_DISPLAY xdotool type --delay 40 'gksrmf'
# Enter ends the first line, Enter on the (empty) last line ends typing, and the tryout with it.
DISPLAY=$XVFB_DISPLAY xdotool key --delay 40 Return Return
for _ in $(seq 100); do kill -0 $PID 2>/dev/null || break; sleep 0.1; done
if kill -0 $PID 2>/dev/null; then
    kill $PID
    echo "FAIL: Enter did not end typing (no key reached the control?)"
    exit 1
fi
wait $PID
TYPED=$(grep -m1 '^typed: ' "$OUT/gui_weston_hangul.out" | sed 's/^typed: //')
[ "$TYPED" = "한글" ] || { echo "FAIL: typed \"$TYPED\", expected \"한글\""; exit 1; }
echo "PASS: typed \"$TYPED\" on Weston with its own input method running"
