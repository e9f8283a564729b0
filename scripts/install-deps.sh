#!/usr/bin/env bash
# Installs the Debian packages the suite needs; does nothing when all are present.
# Usage: install-deps.sh [--test|--web]
set -euo pipefail

# What a teacher's ./run.sh needs: the build, the fonts, and what the menus open.
packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev
  fonts-liberation fonts-dejavu-core
  xdg-utils libfile-mimeinfo-perl
  # The C library's messages in Catalan, for the launcher's failure message; Qt's own
  # texts (context menus, standard buttons) in Catalan.
  libc-l10n qt6-translations-l10n
  # The report actions' word processor (the SDK builds its plugin), its front-end that screen
  # readers can read, and the documents' programs: an accessible PDF viewer, a text editor.
  libreoffice-writer libreoffice-impress libreoffice-dev libreoffice-gtk3 evince mousepad
  # LibreOffice in Catalan, with its hyphenation and spelling.
  libreoffice-l10n-ca hyphen-ca hunspell-ca
)
# What ./test.sh needs besides (--test): test libraries, the sanitizer, fuzz and Windows
# builds, the X session of the end-to-end checks, the screen reader, and the package's
# checkers. python3-uno and xclip read the report form back in its end-to-end check.
if [ "${1:-}" = "--test" ]; then
  packages+=(
    libgtest-dev libgmock-dev libbenchmark-dev
    googletest g++-mingw-w64-x86-64 wine64
    clang libclang-rt-14-dev clang-format
    xvfb openbox xdotool imagemagick x11-utils xauth poppler-utils
    dpkg-dev lintian desktop-file-utils appstream librsvg2-bin
    python3-uno xclip
    # The tests run under a Catalan locale, generated below.
    locales
    # The screen-reader check: the AT-SPI registry and pyatspi on a private session bus,
    # and Orca speaking through speech-dispatcher and espeak-ng into libao's null output.
    dbus-daemon at-spi2-core python3-pyatspi orca speech-dispatcher
    speech-dispatcher-espeak-ng speech-dispatcher-audio-plugins espeak-ng libao4
    # The browsers that the web page's checks drive (the accessibility bus above serves
    # their temperature bar too).
    chromium firefox-esr
    # The web servers a school runs, started by the web check on private ports with the
    # README's configuration; never as the machine's own services (below).
    nginx apache2 curl
  )
fi

# The WebAssembly build (./run.sh web, and the tests): emscripten, and node with npm for
# the page's server and its checks. A node from elsewhere that brings its own npm is kept.
if [ "${1:-}" = "--test" ] || [ "${1:-}" = "--web" ]; then
  packages+=(emscripten binaryen nodejs node-acorn)
  # The suite's bundle: its assembly, its documents (LibreOffice, above) and its server.
  packages+=(python3)
  command -v npm >/dev/null || packages+=(npm)
fi

if [ "$(id -u)" -eq 0 ]; then
  sudo_cmd=()
else
  sudo_cmd=(sudo -n)
fi

# Generates the Catalan locale the tests run under (after its package is installed).
catalan_locale() {
  [ "${1:-}" = "--test" ] || return 0
  locale -a 2>/dev/null | grep -qix 'ca_ES.utf-\?8' && return 0
  echo "Generating the locale ca_ES.UTF-8"
  "${sudo_cmd[@]}" sed -i 's/^# *\(ca_ES.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  grep -q '^ca_ES.UTF-8 UTF-8' /etc/locale.gen ||
    echo 'ca_ES.UTF-8 UTF-8' | "${sudo_cmd[@]}" tee -a /etc/locale.gen >/dev/null
  "${sudo_cmd[@]}" locale-gen >/dev/null
}

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -eq 0 ]; then
  catalan_locale "${1:-}"
  exit 0
fi

echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
# The web servers' packages would start them on port 80 for everyone: while installing,
# a policy that starts no service, unless the machine has one of its own.
no_services=""
if [ ! -e /usr/sbin/policy-rc.d ]; then
  no_services=/usr/sbin/policy-rc.d
  printf '#!/bin/sh\nexit 101\n' | "${sudo_cmd[@]}" tee "$no_services" >/dev/null
  "${sudo_cmd[@]}" chmod 755 "$no_services"
  trap '"${sudo_cmd[@]}" rm -f "$no_services"' EXIT
fi
"${sudo_cmd[@]}" apt-get update -q
"${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}" </dev/null
catalan_locale "${1:-}"
