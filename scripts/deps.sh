#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, only those missing.
set -euo pipefail
PKGS=(
  build-essential cmake ninja-build ccache pkg-config
  qt6-base-dev qt6-webengine-dev libqt6webenginecore6-bin qt6-svg-dev libgl-dev qt6-translations-l10n
  libsqlite3-dev libssl-dev libzip-dev libfreexl-dev libgumbo-dev libqrencode-dev
  libgecode-dev coinor-libcbc-dev nlohmann-json3-dev libespeak-ng-dev libmp3lame-dev libphonenumber-dev zbar-tools
  libgtest-dev libgmock-dev googletest poppler-utils fonts-dejavu-core fonts-noto-color-emoji fonts-symbola
  clang-format tzdata
)
missing=()
for p in "${PKGS[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi
