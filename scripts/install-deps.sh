#!/usr/bin/env bash
# Installs the Debian 12 packages that building, testing and running the tool need, when they are missing.
set -euo pipefail

packages=(
    cmake g++ make pkg-config
    qt6-base-dev qt6-base-dev-tools libgl-dev
    libserialport-dev libserialport0
    libbenchmark-dev
    fonts-dejavu-core
    clang-14 libclang-rt-14-dev libfuzzer-14-dev
    valgrind
)
if [ "${1:-}" = "--gui" ] || [ "${1:-}" = "--benchmark" ]; then
    # A plain server has no X libraries for Qt's xcb platform plugin.
    packages+=(libxcb-cursor0 libxkbcommon-x11-0)
fi
if [ "${1:-}" = "--package" ]; then
    # Building the Debian package and checking it as a user's machine would.
    packages+=(file dpkg-dev lintian appstream desktop-file-utils)
fi
if [ "${1:-}" = "--benchmark" ]; then
    # The start-up benchmark shows both windows on a virtual X server and watches for them there.
    packages+=(xvfb xdotool)
fi

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
if [ "$(id -u)" -ne 0 ]; then
    sudo="sudo"
fi
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
