#!/usr/bin/env bash
# Takes the README's picture, docs/screenshot.png: the real program, built
# from this tree, on a sample folder under a virtual display, with one line
# of the sheet rewritten, its mark's tooltip, the pending count and Undo.
#
# The sample folder is made the program's desktop folder through a home of
# its own, so that it starts there as on a fresh account. Run as root, the program also
# gets a /tmp of its own, so that the folder tree shows the sample and not
# the machine's temporary files. Fonts are those of a fresh Debian
# (DejaVu), whatever else this machine has installed.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"

if [ -z "${QUILLET_SHOT_ISOLATED:-}" ]; then
    ./scripts/install-deps.sh
    if ! command -v xdotool > /dev/null; then
        echo "Installing: xdotool"
        sudo=""
        if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
        DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends xdotool
    fi
    ./scripts/build.sh build
    if [ "$(id -u)" -eq 0 ] && unshare --mount --propagation private true 2> /dev/null; then
        QUILLET_SHOT_ISOLATED=1 exec unshare --mount --propagation private \
            bash -c 'mount -t tmpfs -o mode=1777 tmpfs /tmp && exec bash "$0"' "$root/scripts/screenshot.sh"
    fi
fi

# Hidden, so that it stays out of the folder tree.
work="$(mktemp -d /tmp/.quillet-shot.XXXXXX)"
trap 'rm -rf "$work"' EXIT
if [ -n "${QUILLET_SHOT_ISOLATED:-}" ]; then
    home=/tmp/home
else
    home="$work/home"
fi
folder="$home/Holiday 2024"
mkdir -p "$folder/Edited" "$folder/Raw" "$home/.config" "$work/runtime"
chmod 700 "$work/runtime"
echo "XDG_DESKTOP_DIR=\"$folder\"" > "$home/.config/user-dirs.dirs"
(
    cd "$folder"
    touch IMG_20240612_101532.jpg IMG_20240612_101547.jpg IMG_20240612_102210.jpg \
        IMG_20240613_083001.jpg IMG_20240613_090415.jpg IMG_20240613_174512.jpg \
        DSC_0042.JPG DSC_0043.JPG VID_20240613_183000.mp4 \
        "beach panorama.png" "boarding pass.pdf" "packing list.txt" "trip budget.ods"
)

cat > "$work/fonts.conf" << 'EOF'
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig>
  <include ignore_missing="yes">/etc/fonts/fonts.conf</include>
  <alias binding="strong"><family>monospace</family><prefer><family>DejaVu Sans Mono</family></prefer></alias>
  <alias binding="strong"><family>sans-serif</family><prefer><family>DejaVu Sans</family></prefer></alias>
</fontconfig>
EOF

cat > "$work/shoot.sh" << 'EOF'
set -euo pipefail
program="$1" shot="$2"
title="Quillet v 2.0"
"$program" &
app=$!
for _ in $(seq 1 100); do
    xwininfo -name "$title" 2> /dev/null | grep -q 'Map State: IsViewable' && break
    sleep 0.2
done
# The window keeps room for a title bar on screens its size: the screen is
# taller, the window goes to the top left corner and the picture is cut to it.
xdotool search --name "$title" windowmove --sync 0 0
sleep 1
# The window fills the picture. "packing list" is renamed first, so that
# Undo has a pass to take back; then line 3 ("beach panorama") gets a new
# name, and the pointer rests on its mark to show what the line will do.
xdotool mousemove 700 301 click 1
xdotool key End
xdotool type --delay 20 " 2024"
xdotool key ctrl+Return
sleep 0.5
xdotool mousemove 700 101 click 1
xdotool key End
xdotool type --delay 20 " at sunset"
xdotool mousemove 437 98
sleep 2
import -window root -crop 800x538+0+0 +repage "$shot"
kill "$app"
wait "$app" 2> /dev/null || true
EOF

mkdir -p "$root/docs"
env -u QT_QPA_PLATFORM -u QT_SCALE_FACTOR HOME="$home" XDG_CONFIG_HOME="$home/.config" \
    XDG_RUNTIME_DIR="$work/runtime" FONTCONFIG_FILE="$work/fonts.conf" TMPDIR="$work" \
    xvfb-run -a -n $((200 + RANDOM % 500)) -s "-screen 0 800x600x24" bash "$work/shoot.sh" "$root/build/app/quillet" "$root/docs/screenshot.png"
echo "Screenshot saved: $root/docs/screenshot.png"
