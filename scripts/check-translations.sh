#!/usr/bin/env bash
# Checks that every translation file holds each text of the program where
# the code looks for it: lupdate over the sources must leave it as it is.
# A text moved to another class, or a new text, fails here until the file is
# updated (cmake --build BUILD --target update_translations) and translated.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
saved=$(mktemp -d)
trap 'rm -rf "$saved"' EXIT
cp translations/*.ts "$saved"/
cmake --build "$build" --target update_translations >/dev/null
status=0
for ts in translations/*.ts; do
    if ! cmp -s "$ts" "$saved/$(basename "$ts")"; then
        echo "$ts is not up to date with the sources (lupdate changed it):" >&2
        diff -u "$saved/$(basename "$ts")" "$ts" | head -40 >&2 || true
        status=1
    fi
done
exit $status
