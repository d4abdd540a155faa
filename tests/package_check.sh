#!/usr/bin/env bash
# package_check.sh <build folder>
# Builds the Debian package from a configured build folder and checks it:
# lintian finds no error, the package depends on the Qt, Exiv2 and TagLib runtimes it needs,
# and it holds the program, the module that reads the files' details, a
# valid menu entry and the icon where the entry names them.
set -euo pipefail

build="$(cd "$1" && pwd)"
app_id=io.github.quillet.Quillet

rm -f "$build"/quillet_*.deb
cmake --build "$build" --target package > "$build/package.log" 2>&1 || {
    cat "$build/package.log"
    exit 1
}
shopt -s nullglob
packages=("$build"/quillet_*.deb)
if [ ${#packages[@]} -ne 1 ]; then
    echo "FAIL: expected one quillet_*.deb in $build, found ${#packages[@]}"
    exit 1
fi
deb="${packages[0]}"
echo "Package: $deb"

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# Errors fail the check. The tags lintian still reports are infos:
# hardening-no-fortify-functions (the build does not define
# _FORTIFY_SOURCE) and binary-has-unneeded-section (CPack strips debug
# symbols but keeps the compiler's .comment note).
lintian_status=0
lintian --fail-on error --display-info "$deb" > "$build/lintian.txt" 2>&1 || lintian_status=$?
grep -v 'running with root privileges' "$build/lintian.txt" || true
[ "$lintian_status" -eq 0 ] || fail "lintian reports errors"

depends="$(dpkg-deb --field "$deb" Depends)"
echo "Depends: $depends"
for needed in libqt6core6 libqt6gui6 libqt6widgets6 qt6-qpa-plugins libexiv2-27 libtag1v5; do
    [[ ", $depends," == *", $needed "* || ", $depends," == *", $needed,"* ]] || fail "the package does not depend on $needed"
done

contents="$(mktemp -d)"
trap 'rm -rf "$contents"' EXIT
dpkg-deb --extract "$deb" "$contents"
# The module that reads the files' details, where /usr/bin/quillet looks for it.
[ -f "$contents/usr/lib/quillet/modules/libquillet_details.so" ] || fail "no details module at /usr/lib/quillet/modules"
entry="$contents/usr/share/applications/$app_id.desktop"
if [ -f "$entry" ]; then
    desktop-file-validate "$entry" || fail "the packaged menu entry does not validate"
    program="$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry")"
    icon="$(sed -n 's/^Icon=//p' "$entry")"
    [ -x "$contents/usr/bin/$program" ] || fail "the entry starts '$program', which is not in /usr/bin"
    [ -f "$contents/usr/share/icons/hicolor/scalable/apps/$icon.svg" ] || fail "no scalable icon '$icon'"
    [ -f "$contents/usr/share/icons/hicolor/48x48/apps/$icon.png" ] || fail "no 48x48 icon '$icon'"
else
    fail "no menu entry at /usr/share/applications/$app_id.desktop"
fi

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed"
    exit 1
fi
echo "package check passed"
