#!/usr/bin/env bash
# Key release to repainted keyboard practice window, beside a key press to a plain QLineEdit, under a private
# Xvfb (xcb).
# Usage: bench/keyboardkeys.sh [build folder] [keys each] [sound]   ("sound": through the real sound player)
set -u
BUILD=${1:-build} KEYS=${2:-600} SOUND=${3:-}
BENCH=$(readlink -f "$BUILD/bench/bench_keyboardkeys")
[ -x "$BENCH" ] || { echo "no bench_keyboardkeys in $BUILD: build it first (scripts/setup.sh)"; exit 1; }
. "$(dirname "$0")/../tests/gui/xvfb.sh"
"$BENCH" "$KEYS" $SOUND
