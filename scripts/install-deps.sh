#!/usr/bin/env bash
# Installs the Debian 12 packages that building, testing and running the tool need, when they are missing.
set -euo pipefail

packages=(
    cmake g++ make pkg-config
    qt6-base-dev qt6-base-dev-tools libgl-dev
    qt6-tools-dev qt6-l10n-tools qt6-translations-l10n
    libserialport-dev libserialport0
    libbenchmark-dev
    fonts-dejavu-core
    clang-14 libclang-rt-14-dev libfuzzer-14-dev clang-format-14
    valgrind
    locales
    bash-completion
)
if [ "${1:-}" = "--gui" ] || [ "${1:-}" = "--benchmark" ]; then
    # A plain server has no X libraries for Qt's xcb platform plugin.
    packages+=(libxcb-cursor0 libxkbcommon-x11-0)
fi
if [ "${1:-}" = "--gui" ] || [ "${1:-}" = "--wayland" ]; then
    # Qt's Wayland platform plugin, which a Wayland desktop without XWayland needs.
    packages+=(qt6-wayland)
fi
if [ "${1:-}" = "--wayland" ]; then
    # scripts/check-wayland.sh runs the tool on a headless Wayland compositor.
    packages+=(weston)
fi
if [ "${1:-}" = "--package" ]; then
    # Building the Debian package and checking it as a user's machine would; hardening-check comes with devscripts.
    packages+=(file dpkg-dev lintian appstream desktop-file-utils devscripts)
fi
if [ "${1:-}" = "--benchmark" ]; then
    # The start-up benchmark shows both windows on a virtual X server and watches for them there.
    packages+=(xvfb xdotool libxcb1-dev)
fi

sudo=""
if [ "$(id -u)" -ne 0 ]; then
    sudo="sudo"
fi

# The tests read and write numbers under a locale whose decimal mark is a comma; it must exist, or they fail.
comma_locale() {
    locale -a 2>/dev/null | grep -qix 'de_DE\.utf-\?8'
}

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

if ! comma_locale; then
    echo "Generating the locale de_DE.UTF-8"
    if ! grep -qx 'de_DE.UTF-8 UTF-8' /etc/locale.gen 2>/dev/null; then
        if grep -qx '# *de_DE.UTF-8 UTF-8' /etc/locale.gen 2>/dev/null; then
            $sudo sed -i 's/^# *de_DE.UTF-8 UTF-8$/de_DE.UTF-8 UTF-8/' /etc/locale.gen
        else
            echo 'de_DE.UTF-8 UTF-8' | $sudo tee -a /etc/locale.gen >/dev/null
        fi
    fi
    $sudo locale-gen
    comma_locale || { echo "The locale de_DE.UTF-8 could not be generated" >&2; exit 1; }
fi
