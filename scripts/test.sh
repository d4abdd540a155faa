#!/usr/bin/env bash
# Installs what is missing, checks the code's layout (.clang-format),
# builds Quillet with warnings as errors, checks that the translations hold
# every text where the code looks for it, and runs every test, among them
# the install check (a temporary prefix, the menu entry, the icon and the
# installed program's window on a virtual display);
# then builds the Debian package and checks it with lintian; then builds
# again with AddressSanitizer and UndefinedBehaviorSanitizer and runs every
# test once more.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
./scripts/check-format.sh

export QT_QPA_PLATFORM=offscreen
./scripts/build.sh build -DQUILLET_WERROR=ON
./scripts/check-translations.sh build
ctest --test-dir build --output-on-failure -j2
./tests/package_check.sh build

./scripts/build.sh build-asan -DQUILLET_WERROR=ON -DQUILLET_SANITIZE=ON
ctest --test-dir build-asan --output-on-failure -j2
