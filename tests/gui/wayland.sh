# Sourced after xvfb.sh by the whole-program tests under a real Wayland compositor; each is stopped by its
# process id on exit. Tests skip (exit 77) when the compositor or Qt's Wayland plugin is missing.
#   start_weston: Weston as installed, its input method (weston-keyboard) included, on its X11 backend in the
#     private Xvfb: the headless backend has no input devices at all, while keys typed into the X window
#     (xdotool) reach Weston's keyboard.
#   start_sway: sway headless (pixman, no input devices): keys come from a virtual keyboard (wtype), clicks
#     from sway's own seat commands (swaymsg seat - cursor), window state from swaymsg -t get_tree. sway
#     refuses to run as root: as root it runs as nobody.
# Both set WAYLAND_DISPLAY (a full path) and XDG_RUNTIME_DIR for the program, and QT_QPA_PLATFORM=wayland.
ls /usr/lib/*/qt6/plugins/platforms/libqwayland-generic.so >/dev/null 2>&1 ||
    { echo "SKIP: Qt's Wayland plugin (qt6-wayland) is not installed"; exit 77; }
WL_DIR=$(mktemp -d)
chmod 755 "$WL_DIR"
mkdir -m 700 "$WL_DIR/run" "$WL_DIR/program-run"
WL_PID=
XVFB_CLEANUP='[ -z "$WL_PID" ] || { kill $WL_PID 2>/dev/null; wait $WL_PID 2>/dev/null; }; rm -rf "$WL_DIR"'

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

# sway_key KEYS...: wtype's arguments. A new virtual keyboard's first keys are lost now and then while the
# program takes its keymap: a Shift tap and a pause go first.
sway_key() {
    wtype -k Shift_L -s 300 "$@"
}

# sway_click X Y: a left click at a point of the screen.
sway_click() {
    swaymsg seat - cursor set "$1" "$2" >/dev/null &&
        swaymsg seat - cursor press button1 >/dev/null && swaymsg seat - cursor release button1 >/dev/null
}
