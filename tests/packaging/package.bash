# The Debian package, built and unpacked into a throwaway root, for the tests that run
# the installed programs. The commands find everything relative to their own place, so
# an unpacked package works as installed.
#
# Sourced:   source package.bash
#            deb="$(quirell_build_deb build)"
#            quirell_unpack_deb "$deb" "$root"
#            PATH="$root/usr/bin:$PATH"
# Run:       bash package.bash <build dir> <root>
#            builds, unpacks, and prints the installed commands' paths, one a line.

# Builds the package in the build directory; prints the path of the .deb.
quirell_build_deb() {
  local build
  build="$(cd "$1" && pwd)"
  (cd "$build" && cpack -G DEB) >"$build/cpack.log" 2>&1 || {
    cat "$build/cpack.log" >&2
    echo "cpack failed" >&2
    return 1
  }
  local deb
  deb="$(sed -n 's/^CPack: - package: \(.*\.deb\) generated\.$/\1/p' "$build/cpack.log" | tail -n1)"
  [ -f "$deb" ] || { echo "cpack made no package" >&2; return 1; }
  echo "$deb"
}

# Unpacks the package into a root folder, as dpkg would install it.
quirell_unpack_deb() {
  mkdir -p "$2"
  dpkg-deb -x "$1" "$2"
}

# The installed commands of an unpacked root, one a line.
quirell_installed_commands() {
  local c
  for c in quirell trevalo; do
    [ -x "$1/usr/bin/$c" ] || { echo "no $c in $1/usr/bin" >&2; return 1; }
    echo "$1/usr/bin/$c"
  done
}

# The command line of an installed desktop entry (Quirell or Trevalo).
quirell_desktop_exec() {
  local entry
  entry="$(find "$1/usr/share/applications" -name "*.$2.desktop" | head -n1)"
  [ -n "$entry" ] || { echo "no desktop entry for $2 in $1" >&2; return 1; }
  sed -n 's/^Exec=//p' "$entry" | head -n1
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
  set -euo pipefail
  [ $# -eq 2 ] || { echo "usage: $0 <build dir> <root>" >&2; exit 2; }
  deb="$(quirell_build_deb "$1")"
  quirell_unpack_deb "$deb" "$2"
  quirell_installed_commands "$2"
fi
