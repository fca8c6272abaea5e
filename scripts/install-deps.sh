#!/usr/bin/env bash
# Installs the Debian packages the program and its tests need, only those not installed yet.
# Extra package names on the command line are added (scripts/fuzz.sh asks for clang this way).
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config ccache patch
    juce-modules-source
    libfreetype-dev libfontconfig1-dev libx11-dev libxrandr-dev libxinerama-dev libxcursor-dev
    libxext-dev libgl-dev libcurl4-openssl-dev libssl-dev zlib1g-dev liblua5.3-dev libpugixml-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    lua5.3 lua-check libxml2-utils time xvfb xauth iproute2 util-linux coreutils locales openssl curl python3 python3-webcolors python3-ezdxf python3-crcmod python3-openpyxl python3-pil python3-scipy unzip tshark nodejs php-cli chromium chromium-driver python3-selenium opencc hunspell hunspell-de-de hunspell-fr hunspell-es
    fonts-noto-cjk fonts-liberation fonts-dejavu-core fonts-droid-fallback fonts-arphic-gbsn00lp fonts-arphic-bsmi00lp fontconfig xdotool imagemagick
)
packages+=("$@")

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

echo "Installing missing packages: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" != 0 ]; then
    sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
