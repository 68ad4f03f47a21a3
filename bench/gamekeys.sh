#!/usr/bin/env bash
# Keys to repainted boxes under a private Xvfb (xcb), each beside a plain QLineEdit: as gamekeys.sh, a key press
# to the game's input box (bench_gamekeys); as keyboardkeys.sh, a key release to the keyboard practice window
# (bench_keyboardkeys).
# Usage: bench/gamekeys.sh|keyboardkeys.sh [build folder] [keys per box] [sound]   ("sound": through the real
# sound player)
set -u
BUILD=${1:-build} KEYS=${2:-600} SOUND=${3:-}
NAME=bench_$(basename "$0" .sh)
BENCH=$(readlink -f "$BUILD/bench/$NAME")
[ -x "$BENCH" ] || { echo "no $NAME in $BUILD: build it first (scripts/setup.sh)"; exit 1; }
. "$(dirname "$(readlink -f "$0")")/../tests/gui/xvfb.sh"
"$BENCH" "$KEYS" $SOUND
