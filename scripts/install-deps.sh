#!/usr/bin/env bash
# Installs the Debian packages Quillet needs to build, run, test and
# package, when they are missing.
set -euo pipefail

packages=(
    build-essential cmake ninja-build
    qt6-base-dev qt6-base-dev-tools libgl-dev
    qt6-l10n-tools qt6-tools-dev qt6-translations-l10n
    xvfb xauth x11-utils imagemagick fonts-dejavu-core
    dpkg-dev file lintian desktop-file-utils appstream
    clang-format
    libexiv2-dev libtag1-dev libicu-dev
    fuse3 exfat-fuse exfatprogs fuse2fs bindfs
    openssh-server sshfs
)

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$package")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

echo "Installing: ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then
    sudo="sudo"
fi
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
