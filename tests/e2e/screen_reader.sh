#!/usr/bin/env bash
# Both programs under a real screen reader: a private session bus with the AT-SPI
# registry, read through pyatspi (Debian's own python3, which has it), and Orca itself
# speaking through speech-dispatcher and espeak-ng into libao's null output, what it says
# taken from its debug log.
# Usage: screen_reader.sh <dist folder> [trevalo|quirell|orca-trevalo|orca-quirell|
#        orca-chromium|orca-firefox ...]; the web parts read the site in QUIRELL_WEB_SITE.
source "$(dirname "$0")/lib.bash"
x_session
copy_shipped "$1"
shift
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# A classroom's locale when the system has it: Orca then speaks its own words in Catalan.
if locale -a 2>/dev/null | grep -qi '^ca_ES.utf-\?8$'; then
  export LANG=ca_ES.UTF-8 LC_ALL=ca_ES.UTF-8
fi
export LANGUAGE=ca
export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"
export XDG_CACHE_HOME="$work/cache" XDG_SESSION_TYPE=x11
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME"
# libao's null driver: the speech is made, and heard by no one.
printf 'default_driver=null\n' >"$HOME/.libao"
speechd="$work/speechd"
mkdir -p "$speechd/modules" "$work/speechd-log"
cp /etc/speech-dispatcher/modules/espeak-ng.conf "$speechd/modules/"
cat >"$speechd/speechd.conf" <<CONF
AudioOutputMethod "libao"
DefaultModule espeak-ng
DefaultLanguage "ca"
AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"
LogDir "$work/speechd-log"
CONF
export QUIRELL_SPEECHD_CONF="$speechd" QUIRELL_WORK="$work"
cd "$work/dist"
parts=("$@")
[ ${#parts[@]} -eq 0 ] && parts=(trevalo quirell orca-trevalo orca-quirell orca-chromium orca-firefox)
dbus-run-session -- /usr/bin/python3 "$here/screen_reader.py" "$work/dist" "${parts[@]}"
