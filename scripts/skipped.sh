#!/usr/bin/env bash
# Lists what the last ctest run in each build folder given skipped, with the reason: the QtTest cases that
# called QSKIP ("SKIP   : Class::case(row) reason") and the whole-program scripts that printed "SKIP: reason"
# (they exit 77, which CTest shows as "Skipped").
set -u
skipped=$(for folder in "$@"; do
    log=$folder/Testing/Temporary/LastTest.log
    [ -f "$log" ] || continue
    awk -v folder="$folder" '
        /^[0-9]+\/[0-9]+ Test: / { sub(/^[0-9]+\/[0-9]+ Test: /, ""); test = $0; next }
        /^SKIP   : / { sub(/^SKIP   : [^:]*::/, ""); print "  " folder ": " test ": " $0; next }
        /^SKIP: / { sub(/^SKIP: /, ""); print "  " folder ": " test ": " $0 }' "$log"
done)
if [ -n "$skipped" ]; then
    echo "== Skipped, so not tested on this machine:"
    echo "$skipped"
else
    echo "== Nothing was skipped."
fi
