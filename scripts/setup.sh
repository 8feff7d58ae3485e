#!/usr/bin/env bash
# Installs every Debian package the build, the tests, the fonts and the benchmarks
# need (the benchmarks and the installed tree's check show their windows on a private
# X server with a window manager, watched through the X libraries).
# Idempotent and non-interactive; run as root (or through sudo).
set -euo pipefail
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update
$SUDO apt-get install -y --no-install-recommends \
  build-essential cmake ninja-build pkg-config \
  qt6-base-dev qt6-base-dev-tools qt6-serialport-dev qt6-svg-dev libgl-dev \
  libqcustomplot-dev libxlsxwriter-dev libzip-dev libeigen3-dev \
  libgtest-dev googletest \
  fonts-crosextra-carlito fonts-roboto fontconfig \
  qt6-qpa-plugins libqt6svg6 \
  qt6-translations-l10n locales xvfb openbox libx11-dev libxdamage-dev

# The number texts are tested under a French locale, whose decimal separator is a comma.
if ! locale -a 2>/dev/null | grep -qiE '^fr_FR\.utf-?8$'; then
  if grep -qE '^# *fr_FR\.UTF-8 UTF-8' /etc/locale.gen; then
    $SUDO sed -i -E 's/^# *(fr_FR\.UTF-8 UTF-8)/\1/' /etc/locale.gen
  elif ! grep -qE '^fr_FR\.UTF-8 UTF-8' /etc/locale.gen; then
    echo 'fr_FR.UTF-8 UTF-8' | $SUDO tee -a /etc/locale.gen >/dev/null
  fi
  $SUDO locale-gen
fi
