#!/usr/bin/env bash
# The program installed as a desktop program: `cmake --install` into a temporary prefix gives the program,
# its sound module, Text/, help/, a desktop entry, the icon in the hicolor theme and AppStream metainfo, which
# the desktop's own validators accept; removing the files the install lists leaves none behind. Needs no
# display and no privilege; gui_install_read_only.sh runs the installed program.
set -u
VORNIX=$1 OUT=$3
for tool in desktop-file-validate:desktop-file-utils appstreamcli:appstream identify:imagemagick; do
    command -v "${tool%%:*}" >/dev/null || { echo "SKIP: ${tool%%:*} is not installed (package ${tool#*:})"; exit 77; }
done
mkdir -p "$OUT"
LOG=$OUT/gui_install.log
: >"$LOG"
. "$(dirname "$0")/install.sh"
trap remove_prefix EXIT
fail() {
    echo "FAIL: $*"
    tail -5 "$LOG"
    exit 1
}

[ -x "$PROGRAM" ] || fail "bin/vornix leads to no program"
for f in libvornix_sound.so Text help/문장연습.htm; do
    [ -e "$(dirname "$PROGRAM")/$f" ] || fail "$f is not installed beside the program"
done
SHARE=$PREFIX/share
DESKTOP=$SHARE/applications/org.example.Vornix.desktop
METAINFO=$SHARE/metainfo/org.example.Vornix.metainfo.xml
desktop-file-validate "$DESKTOP" >>"$LOG" 2>&1 || fail "desktop-file-validate refused the desktop entry"
appstreamcli validate --no-net "$METAINFO" >>"$LOG" 2>&1 || fail "appstreamcli refused the metainfo"
grep -qx 'Name\[ko\]=Vornix 타자연습' "$DESKTOP" || fail "the desktop entry has no Korean name"
grep -qx 'Categories=Education;' "$DESKTOP" || fail "the desktop entry is not in Education"
for size in 16 32 48 64 128 256; do
    icon=$SHARE/icons/hicolor/${size}x$size/apps/org.example.Vornix.png
    [ "$(identify -format '%wx%h' "$icon" 2>/dev/null)" = "${size}x$size" ] || fail "no ${size}x$size icon"
done
[ -s "$SHARE/icons/hicolor/scalable/apps/org.example.Vornix.svg" ] || fail "no scalable icon"
# Removed as the README says, by the list of what was installed: no file stays behind.
xargs -d '\n' rm -f <"$MANIFEST" || fail "the files the manifest lists could not be removed"
LEFT=$(find "$PREFIX" ! -type d)
[ -z "$LEFT" ] || fail "left after removing what the manifest lists: $LEFT"
echo "PASS: program, sound module, Text/, help/, desktop entry, icons and metainfo installed, valid and removed"
