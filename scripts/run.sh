#!/usr/bin/env bash
# Installs what is missing, builds Quillet and starts it. Without a display
# it says so, runs the program on a virtual display (Xvfb) and saves a
# screenshot of its window. QUILLET_RUN_SECONDS=<n> ends that virtual run
# after n seconds instead of waiting for Ctrl+C.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
./scripts/build.sh build

if [ -n "${WAYLAND_DISPLAY:-}" ]; then
    exec ./build/app/quillet
fi
if [ -n "${DISPLAY:-}" ]; then
    if xdpyinfo > /dev/null 2>&1; then
        exec ./build/app/quillet
    fi
    echo "The display $DISPLAY cannot be reached."
fi

shot="$PWD/build/quillet-screenshot.png"
echo "No display found: running Quillet on a virtual display (Xvfb)."
echo "A screenshot of its window will be saved to $shot"
if [ -z "${QUILLET_RUN_SECONDS:-}" ]; then
    echo "Press Ctrl+C to stop."
fi

# Qt wants a private runtime folder; a machine without a desktop session
# often has none.
runtime=""
if [ -z "${XDG_RUNTIME_DIR:-}" ] || [ ! -d "$XDG_RUNTIME_DIR" ]; then
    runtime="$(mktemp -d)"
    export XDG_RUNTIME_DIR="$runtime"
fi
trap '[ -z "$runtime" ] || rm -rf "$runtime"' EXIT

unset QT_QPA_PLATFORM
rm -f "$shot"
xvfb-run -a -s "-screen 0 1024x700x24" bash -c '
    title="Quillet v 2.0"
    ./build/app/quillet &
    app=$!
    trap "kill $app 2> /dev/null" INT TERM
    for _ in $(seq 1 100); do
        xwininfo -name "$title" 2> /dev/null | grep -q "Map State: IsViewable" && break
        sleep 0.2
    done
    sleep 1
    if import -window "$title" "$1"; then
        echo "Screenshot saved: $1"
    else
        echo "Could not take the screenshot." >&2
    fi
    if [ -n "${QUILLET_RUN_SECONDS:-}" ]; then
        sleep "$QUILLET_RUN_SECONDS"
        kill "$app"
    fi
    wait "$app" || true
' bash "$shot"
