#!/usr/bin/env bash
# Installs what is missing, builds Quillet and starts it. Without a display
# it runs on a virtual one (Xvfb) and saves a screenshot of the window.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
./scripts/build.sh build

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
    exec ./build/app/quillet
fi

shot="$PWD/build/quillet-screenshot.png"
echo "No display found: running Quillet on a virtual display (Xvfb)."
echo "A screenshot of the window will be saved to $shot"
echo "Press Ctrl+C to stop."
xvfb-run -a -s "-screen 0 1024x700x24" bash -c '
    ./build/app/quillet &
    app=$!
    sleep 3
    import -window root "$1" && echo "Screenshot saved: $1"
    if [ -n "${QUILLET_RUN_SECONDS:-}" ]; then
        sleep "$QUILLET_RUN_SECONDS"
        kill "$app"
    fi
    wait "$app"
' bash "$shot"
