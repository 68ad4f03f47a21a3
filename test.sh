#!/usr/bin/env bash
# Sets up what the tests need (their packages, the whole build), runs every test headless and lists what was
# skipped. With VORNIX_SANITIZE=1 the suite runs a second time, built with AddressSanitizer and UBSan.
set -uo pipefail
cd "$(dirname "$0")"
scripts/setup.sh --tests || exit
export QT_QPA_PLATFORM=offscreen
status=0
folders=(build)
(cd build && ctest --output-on-failure --parallel "$(nproc)" --timeout 300) || status=1
if [ "${VORNIX_SANITIZE:-0}" = 1 ]; then
    echo "== The same tests built with AddressSanitizer and UndefinedBehaviorSanitizer"
    export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
    (cd build-sanitize && ctest --output-on-failure --parallel "$(nproc)" --timeout 300) || status=1
    folders+=(build-sanitize)
fi
scripts/skipped.sh "${folders[@]}"
exit $status
