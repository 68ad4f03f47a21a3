#!/usr/bin/env bash
# The program under sway (headless): it ends soon after its window closes, every time (Qt's Wayland teardown
# could wait forever); a click on a window a modal dialog blocks leaves the dialog on top with the keys; a click
# on the main menu brings the open practice window back on top.
set -u
VORNIX=$1 XWIN=$2 OUT=$3
. "$(dirname "$0")/xvfb.sh"
. "$(dirname "$0")/wayland.sh"
mkdir -p "$OUT"
start_sway "$OUT/gui_sway.sway.log" || { echo "FAIL: sway did not start"; exit 1; }
sway_watch_focus || { echo "FAIL: sway's window events did not come"; exit 1; }
copy_program "$VORNIX"
MAIN="타자연습프로그램 -  Vornix v 3.0"
SETUP="키보드 연습설정"
PRACTICE="키보드 연습 - 한글 2 벌식: 기본자리"
LOG=$OUT/gui_sway.log
: >"$LOG" # each start adds to it; what an earlier run wrote must not pass for this one's keys
PID=
fail() {
    echo "FAIL: $*"
    sway_windows
    [ -z "$PID" ] || kill -9 $PID 2>/dev/null
    exit 1
}
start() {
    VORNIX_TRACE_KEYS=1 "$PROGRAM" >>"$LOG" 2>&1 &
    PID=$!
    sway_wait_window "$MAIN" true 10 || fail "no main window"
}
# close_and_time: asks the program's windows to close; fails unless it ends within two seconds with status 0.
close_and_time() {
    local start=$(date +%s%N) ms status
    swaymsg "[pid=$PID] kill" >/dev/null
    while kill -0 $PID 2>/dev/null && [ $((($(date +%s%N) - start) / 1000000)) -lt 2000 ]; do sleep 0.02; done
    ms=$((($(date +%s%N) - start) / 1000000))
    kill -0 $PID 2>/dev/null && fail "still running ${ms} ms after its window was closed (run $1)"
    wait $PID
    status=$?
    [ $status = 0 ] || fail "exit status $status (run $1)"
    PID=
    echo "$ms" >>"$OUT/gui_sway.close_ms"
}

: >"$OUT/gui_sway.close_ms"
for run in $(seq 8); do
    start
    close_and_time $run
done

start
# The keyboard setup dialog is modal over the main menu; a click on the menu leaves it on top, with the keys.
sway_key -M alt -k k -m alt
sway_wait_window "$SETUP" true 10 || fail "Alt+K opened no setup dialog"
seen=$(sway_focus_seen)
sway_click 300 700
sway_wait_focused_after $seen "$MAIN" || fail "the click did not reach the blocked menu"
sway_wait_window "$SETUP" true || fail "a click on the blocked menu left the setup dialog without the keys"
sway_windows | grep -q "	true$" && fail "a window was flagged urgent"
# The practice window over the menu: a click on the menu brings it back.
sway_key -M alt -k y -m alt
sway_wait_window "$PRACTICE" true 10 || fail "Alt+Y opened no practice window"
# The learner answers once there (the program has seen the window take the keys), then clicks the menu.
sway_key -k space
for _ in $(seq 50); do grep -q '^keyboard wrong' "$LOG" && break; sleep 0.1; done
grep -q '^keyboard wrong' "$LOG" || fail "the practice window took no key"
seen=$(sway_focus_seen)
sway_click 300 700
sway_wait_focused_after $seen "$MAIN" || fail "the click did not reach the menu"
sway_wait_window "$PRACTICE" true || fail "the practice window stayed under the menu"
grim "$OUT/gui_sway.png" 2>/dev/null || true
close_and_time last
echo "PASS: 9 closes ended in $(sort -n "$OUT/gui_sway.close_ms" | tail -1) ms at most; dialog and practice window back on top"
