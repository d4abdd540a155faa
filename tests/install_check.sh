#!/usr/bin/env bash
# install_check.sh <build folder>
# Installs the build into a temporary prefix and checks what a desktop finds
# there: the menu entry validates, the program and the icon stand where the
# entry names them, the AppStream data validates, and the installed program
# starts under a virtual display, shows its main window with the
# application icon and prints nothing on the way.
# Exits 77 (skipped) when the tools it needs are missing.
set -euo pipefail

build="$(cd "$1" && pwd)"
# The project's version, as CMake knows it.
version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")"
app_id=io.github.quillet.Quillet
title="Quillet v 2.0"

for tool in desktop-file-validate xvfb-run xwininfo xprop file; do
    if ! command -v "$tool" > /dev/null; then
        echo "SKIP: $tool is missing (./scripts/install-deps.sh installs it)"
        exit 77
    fi
done

work="$(mktemp -d)"
app=""
cleanup() {
    if [ -n "$app" ]; then kill "$app" 2> /dev/null || true; fi
    rm -rf "$work"
}
trap cleanup EXIT

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" > /dev/null

# The menu entry.
entry="$prefix/share/applications/$app_id.desktop"
if [ ! -f "$entry" ]; then
    echo "FAIL: no menu entry at $entry"
    exit 1
fi
desktop-file-validate "$entry" || fail "the menu entry does not validate"
key() { sed -n "s/^$1=//p" "$entry" | head -n 1; }
grep -qx 'Categories=.*Utility;.*' "$entry" || fail "the entry is not in the Utility category"
grep -qx 'Categories=.*FileTools;.*' "$entry" || fail "the entry is not in the FileTools category"
[ -n "$(key Name)" ] || fail "the entry has no Name"
[ -n "$(key Comment)" ] || fail "the entry has no Comment"

# The program the entry starts: a bare name is looked up on PATH, which for
# an installed program means the prefix's bin folder.
exec_line="$(key Exec)"
program="${exec_line%% *}"
case "$program" in
    /*) ;;
    *) program="$prefix/bin/$program" ;;
esac
[ -x "$program" ] || fail "the entry starts '$exec_line', but $program is not an executable"

# The icon: the scalable one and every fixed size the theme looks up, each
# PNG as large as its folder says.
icon="$(key Icon)"
[ "$icon" = "$app_id" ] || fail "the entry's icon is '$icon', not '$app_id'"
icons="$prefix/share/icons/hicolor"
svg="$icons/scalable/apps/$icon.svg"
if [ ! -f "$svg" ] || ! file -b "$svg" | grep -q 'SVG'; then
    fail "no scalable icon at $svg"
fi
for size in 16 22 24 32 48 64 128 256; do
    png="$icons/${size}x${size}/apps/$icon.png"
    if [ ! -f "$png" ]; then
        fail "no ${size}x${size} icon at $png"
    elif ! file -b "$png" | grep -q "PNG image data, $size x $size,"; then
        fail "$png is not a ${size}x${size} PNG: $(file -b "$png")"
    fi
done

# The AppStream data that software centres show.
metainfo="$prefix/share/metainfo/$app_id.metainfo.xml"
if [ ! -f "$metainfo" ]; then
    fail "no AppStream data at $metainfo"
elif command -v appstreamcli > /dev/null; then
    appstreamcli validate --no-net --explain "$metainfo" > "$work/appstream.txt" 2>&1 ||
        { cat "$work/appstream.txt"; fail "the AppStream data does not validate"; }
fi
[ -f "$prefix/share/man/man1/quillet.1.gz" ] || fail "no manual page"
# The module that reads the files' details (Exiv2, TagLib), where the
# installed program looks for it: beside its own folder.
module="$prefix/lib/quillet/modules/libquillet_details.so"
[ -f "$module" ] || fail "no details module at $module"

# --help and --version answer without any display at all (a terminal over
# ssh, a packaging script), and say what they are asked: in English under
# the C locale, in German under a German one, from the translation built
# into the program.
installed="$prefix/bin/quillet"
if ! help_text="$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM LANGUAGE= LC_ALL=C.UTF-8 "$installed" --help 2>&1)"; then
    echo "$help_text"
    fail "quillet --help fails without a display"
elif ! grep -q 'Usage:' <<< "$help_text" || ! grep -q -- '--version' <<< "$help_text"; then
    echo "$help_text"
    fail "quillet --help does not show the command line"
fi
german_help="$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM LANGUAGE= LC_ALL=de_DE.UTF-8 "$installed" --help 2>&1)" ||
    fail "quillet --help fails under a German locale: $german_help"
grep -q 'Benennt die Dateien eines Ordners um' <<< "$german_help" ||
    { echo "$german_help"; fail "quillet --help does not speak German under a German locale"; }
version_text="$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$installed" --version 2>&1)" ||
    fail "quillet --version fails without a display: $version_text"
[ "$version_text" = "Quillet $version" ] || fail "quillet --version says '$version_text', not 'Quillet $version'"

# The installed program under a virtual display, with a home of its own so
# that it starts on a known desktop folder.
home="$work/home"
mkdir -p "$home/Desktop" "$work/runtime"
chmod 700 "$work/runtime"
touch "$home/Desktop/holiday photo.jpg" "$home/Desktop/notes.txt"
export HOME="$home" XDG_RUNTIME_DIR="$work/runtime" XDG_CONFIG_HOME="$home/.config"
unset QT_QPA_PLATFORM QT_SCALE_FACTOR
export PATH="$prefix/bin:$PATH"
window_check="$work/window.sh"
cat > "$window_check" << 'EOF'
set -u
program="$1" title="$2" errors="$3"
"$program" 2> "$errors" &
app=$!
shown=""
for _ in $(seq 1 150); do
    if ! kill -0 "$app" 2> /dev/null; then
        echo "FAIL: the program ended before showing its window"
        exit 1
    fi
    if xwininfo -name "$title" 2> /dev/null | grep -q 'Map State: IsViewable'; then
        shown=yes
        break
    fi
    sleep 0.2
done
status=0
if [ -z "$shown" ]; then
    echo "FAIL: no window titled '$title' within 30 seconds"
    status=1
else
    xwininfo -name "$title" | grep -E 'Width|Height' | tr -s ' '
    # The window manager's icon comes from the application icon.
    if ! xprop -name "$title" _NET_WM_ICON | grep -q 'Icon ('; then
        echo "FAIL: the main window carries no icon"
        status=1
    fi
fi
kill "$app"
wait "$app" 2> /dev/null
exit $status
EOF
echo "Starting $(key Exec) from $prefix/bin under a virtual display"
xvfb-run -a -s "-screen 0 1024x700x24" bash "$window_check" "$(command -v "${exec_line%% *}" || true)" "$title" "$work/stderr.txt" ||
    fail "the installed program did not show its main window"
if [ -s "$work/stderr.txt" ]; then
    cat "$work/stderr.txt"
    fail "the program printed the above at start-up"
fi

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed"
    exit 1
fi
echo "install check passed: menu entry, program, icon and main window"
