#!/usr/bin/env bash
# Installs what is missing, builds Quillet and makes its Debian package,
# build/quillet_<version>_<arch>.deb; install it with
#   sudo apt install ./build/quillet_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
./scripts/build.sh build
cmake --build build --target package
