#!/usr/bin/env bash
# Fails when the program's folders call upward. The folders are layered platform < engine < components <
# game < screens: a file includes headers of its own folder and of the folders before it only. A file of
# the widget-free core (VORNIX_CORE_SOURCES in CMakeLists.txt) includes core headers only. And no window
# names the main menu (screens/MainUnit): only the program's start does; windows learn of each other through
# whoever opens them, and the menu learns of practice windows through platform/PracticeWindows.h.
set -u
cd "$(dirname "$0")/.."
layers=(platform engine components game screens)
rank() {
    local i
    for i in "${!layers[@]}"; do [ "${layers[$i]}" = "$1" ] && { echo "$i"; return; }; done
    echo -1
}
sources() {
    if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
        git ls-files -- "${layers[@]/%//*.cpp}" "${layers[@]/%//*.h}"
    else
        find "${layers[@]}" -name '*.cpp' -o -name '*.h'
    fi
}
core=$(sed -n '/^set(VORNIX_CORE_SOURCES/,/^)/p' CMakeLists.txt | grep -oE '[A-Za-z0-9_/]+\.h')
[ -n "$core" ] || { echo "FAIL: no VORNIX_CORE_SOURCES list in CMakeLists.txt"; exit 1; }
is_core() { grep -qxF "$1" <<<"$core"; }
menu_allowed=(screens/main.cpp screens/MainUnit.cpp screens/MainUnit.h)

bad=()
while IFS= read -r file; do
    own=$(rank "${file%%/*}")
    core_file=0
    is_core "${file%.*}.h" && core_file=1
    while IFS= read -r included; do
        folder=${included%%/*}
        r=$(rank "$folder")
        [ "$r" -lt 0 ] && continue
        [ "$r" -gt "$own" ] && bad+=("$file includes $included, of a folder above its own")
        [ $core_file = 1 ] && ! is_core "$included" && bad+=("$file is in the core and includes $included, which is not")
    done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file")
    if [[ ! " ${menu_allowed[*]} " =~ " $file " ]] && grep -qwE 'TMainForm|MainForm|MainFormFocused|screens/MainUnit\.h' "$file"; then
        bad+=("$file names the main menu")
    fi
done < <(sources)

if [ ${#bad[@]} -gt 0 ]; then
    echo "FAIL: the folders call upward (platform < engine < components < game < screens, the core apart):"
    printf '  %s\n' "${bad[@]}"
    exit 1
fi
echo "PASS: every file includes its own folder and those before it; the core includes the core; only the start names the main menu"
