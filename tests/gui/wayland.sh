# Sourced after xvfb.sh by the whole-program tests under a real Wayland compositor; each is stopped by its
# process id on exit. Tests skip (exit 77) when the compositor or Qt's Wayland plugin is missing.
#   start_weston: Weston as installed, its input method (weston-keyboard) included, on its X11 backend in the
#     private Xvfb: the headless backend has no input devices at all, while keys typed into the X window
#     (xdotool) reach Weston's keyboard.
#   start_sway: sway headless (pixman, no input devices): keys come from virtual keyboards (wtype), clicks
#     from sway's own seat commands (swaymsg seat - cursor; the seat has no pointer, so a click moves sway's
#     focus as a click on a window does, and the program sees only the activation), window state from swaymsg
#     -t get_tree. sway refuses to run as root: as root it runs as nobody.
# Both set WAYLAND_DISPLAY (a full path) and XDG_RUNTIME_DIR for the program, and QT_QPA_PLATFORM=wayland.
ls /usr/lib/*/qt6/plugins/platforms/libqwayland-generic.so >/dev/null 2>&1 ||
    { echo "SKIP: Qt's Wayland plugin (qt6-wayland) is not installed"; exit 77; }
WL_DIR=$(mktemp -d)
chmod 755 "$WL_DIR"
mkdir -m 700 "$WL_DIR/run" "$WL_DIR/program-run"
WL_PID=
WL_KEYBOARD_PID=
XVFB_CLEANUP='[ -z "$WL_KEYBOARD_PID" ] || kill $WL_KEYBOARD_PID 2>/dev/null
[ -z "$WL_PID" ] || { kill $WL_PID 2>/dev/null; wait $WL_PID 2>/dev/null; }; rm -rf "$WL_DIR"'

# wait_socket NAME: waits up to ten seconds for the compositor's socket.
wait_socket() {
    for _ in $(seq 100); do
        [ -S "$WL_DIR/run/$1" ] && kill -0 "$WL_PID" 2>/dev/null && return 0
        kill -0 "$WL_PID" 2>/dev/null || return 1
        sleep 0.1
    done
    return 1
}

wayland_client_env() {
    unset DISPLAY
    # Qt's Wayland plugin leaves some of libwayland's objects at exit: not the program's, for a sanitized build.
    printf 'leak:libwayland-client.so\n' >"$WL_DIR/lsan.supp"
    export LSAN_OPTIONS=suppressions=$WL_DIR/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}
    export WAYLAND_DISPLAY=$WL_DIR/run/$1 XDG_RUNTIME_DIR=$WL_DIR/program-run QT_QPA_PLATFORM=wayland
}

start_weston() { # log file
    command -v weston >/dev/null || { echo "SKIP: weston is not installed"; exit 77; }
    XDG_RUNTIME_DIR=$WL_DIR/run weston --backend=x11-backend.so --use-pixman --idle-time=0 --socket=wayland-vx \
        --width=1366 --height=768 >"$1" 2>&1 &
    WL_PID=$!
    wait_socket wayland-vx || return 1
    wayland_client_env wayland-vx
}

start_sway() { # log file
    for c in sway swaymsg wtype jq; do command -v $c >/dev/null || { echo "SKIP: $c is not installed"; exit 77; }; done
    printf 'output HEADLESS-1 resolution 1366x768\n' >"$WL_DIR/sway.conf"
    local as=()
    if [ "$(id -u)" = 0 ]; then
        chown 65534:65534 "$WL_DIR/run"
        as=(setpriv --reuid=65534 --regid=65534 --clear-groups)
    fi
    "${as[@]}" env -i PATH="$PATH" HOME="$WL_DIR" XDG_RUNTIME_DIR="$WL_DIR/run" WLR_BACKENDS=headless \
        WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman WLR_HEADLESS_OUTPUTS=1 sway -c "$WL_DIR/sway.conf" >"$1" 2>&1 &
    WL_PID=$!
    wait_socket wayland-1 || return 1
    for _ in $(seq 50); do
        SWAYSOCK=$(ls "$WL_DIR"/run/sway-ipc.*.sock 2>/dev/null) && [ -n "$SWAYSOCK" ] && break
        sleep 0.1
    done
    export SWAYSOCK
    wayland_client_env wayland-1
    # A keyboard on the seat from the start and for good (wtype waiting on a pipe that never sends), so the
    # program takes the seat's keyboard once. Each wtype call adds a keyboard of its own: with none there
    # before it, the program would bind a new one for each call, and a key sent before it had would be lost.
    mkfifo "$WL_DIR/keys"
    wtype - <"$WL_DIR/keys" &
    WL_KEYBOARD_PID=$!
    exec {WL_KEYS_FD}>"$WL_DIR/keys"
    for _ in $(seq 100); do
        swaymsg -t get_inputs | jq -e 'any(.[]; .type == "keyboard")' >/dev/null && return 0
        kill -0 $WL_KEYBOARD_PID 2>/dev/null || return 1
        sleep 0.1
    done
    return 1
}

# sway_windows: one line per window of the program: title, focused, urgent.
sway_windows() {
    swaymsg -t get_tree | jq -r '.. | objects | select(.pid? != null) | "\(.name)\t\(.focused)\t\(.urgent)"'
}

# sway_wait_window TITLE FOCUSED [SECONDS]: waits until the window of that title is there with that focus.
sway_wait_window() {
    for _ in $(seq $((${3:-5} * 10))); do
        sway_windows | grep -q "^$1	$2	" && return 0
        sleep 0.1
    done
    return 1
}

# sway_watch_focus: from now on each window that takes the focus adds its title to a log, one line each (the
# watch ends with sway). A state that lasts a moment (the menu clicked, before the window kept above it is
# shown again) is seen there, where polling the tree could miss it.
sway_watch_focus() {
    # A tick subscription answers at once: the watch is on once that first tick is in the log.
    swaymsg -r -m -t subscribe '["window","tick"]' 2>/dev/null | jq --unbuffered -r \
        'if .first == true then "(watching)" elif .change == "focus" then .container.name else empty end' \
        >"$WL_DIR/focus" &
    for _ in $(seq 100); do
        grep -q '^(watching)$' "$WL_DIR/focus" && return 0
        sleep 0.1
    done
    return 1
}

# sway_focus_seen: how many lines the focus log has so far.
sway_focus_seen() {
    wc -l <"$WL_DIR/focus"
}

# sway_wait_focused_after LINES TITLE [SECONDS]: waits until the window of that title took the focus after the
# log's first LINES lines.
sway_wait_focused_after() {
    for _ in $(seq $((${3:-5} * 10))); do
        tail -n +$(($1 + 1)) "$WL_DIR/focus" | grep -qxF "$2" && return 0
        sleep 0.1
    done
    return 1
}

# sway_key KEYS...: wtype's arguments. wtype gives the keys of each call keycodes of their own, from the one
# where a PC keyboard has Escape on, and the program reads a key by its place: the first key would be Escape
# to it (a dialog that previews its keys cancels on it, Alt or not). A release of a key never pressed claims
# that keycode; sway passes on no release whose press it did not. The keys sent then sit where a PC keyboard
# has 1, 2, ...: Alt with a letter still works as an accelerator (read by its character).
sway_key() {
    wtype -p XF86Launch9 "$@"
}

# sway_click X Y: a left click at a point of the screen.
sway_click() {
    swaymsg seat - cursor set "$1" "$2" >/dev/null &&
        swaymsg seat - cursor press button1 >/dev/null && swaymsg seat - cursor release button1 >/dev/null
}
