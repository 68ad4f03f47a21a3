# Sourced by the install tests: `cmake --install` of the build that VORNIX belongs to, into a temporary
# prefix. Needs VORNIX and LOG; sets PREFIX, PROGRAM (the program bin/vornix leads to) and MANIFEST (what was
# installed), and fails the test when the install does. The caller removes the prefix on exit (remove_prefix).
command -v cmake >/dev/null || { echo "SKIP: cmake is not installed"; exit 77; }
PREFIX=$(mktemp -d)
remove_prefix() {
    chmod -R u+w "$PREFIX" 2>/dev/null
    rm -rf "$PREFIX"
}
# Every install rule is in the default component; naming it writes the list of installed files to a
# manifest of its own, so the build's install_manifest.txt still lists the learner's own install.
MANIFEST=$(dirname "$VORNIX")/install_manifest_Unspecified.txt
if ! cmake --install "$(dirname "$VORNIX")" --prefix "$PREFIX" --component Unspecified >>"$LOG" 2>&1; then
    echo "FAIL: cmake --install failed"
    tail -5 "$LOG"
    remove_prefix
    exit 1
fi
# The library folder is chosen when the build is configured (GNUInstallDirs): lib/ unless it was configured
# with the prefix /usr, where Debian's is lib/<triplet>. bin/vornix finds it either way.
PROGRAM=$(readlink -f "$PREFIX/bin/vornix")
