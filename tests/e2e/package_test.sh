#!/usr/bin/env bash
# Builds the Debian package from the build tree and checks it: the files a desktop needs, the
# dependencies dpkg-shlibdeps computed from the binaries, and a scanner that runs from the
# unpacked package.
#   tests/e2e/package_test.sh BUILD_DIR
set -euo pipefail
# shellcheck source=tests/e2e/common.sh
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

[ $# -eq 1 ] || e2e_fail "usage: $0 BUILD_DIR"
readonly build_dir=$1
e2e_need dpkg-deb:dpkg dpkg-shlibdeps:dpkg-dev file:file
[ -f "$build_dir/CPackConfig.cmake" ] || e2e_fail "'$build_dir' is not a configured build tree"

timeout 120 cpack -G DEB --config "$build_dir/CPackConfig.cmake" -B "$e2e_scratch/out" \
  >"$e2e_scratch/cpack.log" 2>&1 || { cat "$e2e_scratch/cpack.log" >&2; e2e_fail "cpack -G DEB"; }
packages=("$e2e_scratch"/out/wendulix_*.deb)
if [ ${#packages[@]} -ne 1 ] || [ ! -f "${packages[0]}" ]; then
  e2e_fail "cpack made no wendulix_*.deb"
fi
readonly package=${packages[0]}
contents=$(dpkg-deb -c "$package" | awk '{ print $6 }')
depends=$(dpkg-deb -f "$package" Depends)
echo "package: $(basename "$package"), $(stat -c %s "$package") bytes"
echo "Depends: $depends"

holds() {
  grep -qx "./$1" <<<"$contents"
}

# The package names in Depends, without their version bounds.
depended_names=$(tr ',' '\n' <<<"$depends" | awk '{ print $1 }')
depends_on() {
  local library
  for library; do
    grep -qxF "$library" <<<"$depended_names" || { echo "no dependency on $library" >&2; return 1; }
  done
}

e2e_check "the package holds the scanner and its man page" \
  holds usr/bin/wendulix-scan && holds usr/share/man/man1/wendulix-scan.1.gz
e2e_check "the dependencies name the C and C++ runtimes" depends_on libc6 libstdc++6
if holds usr/bin/wendulix; then
  e2e_check "the package holds the window's menu entry, icons and AppStream description" \
    holds usr/share/applications/io.github.wendulix.Wendulix.desktop &&
    holds usr/share/icons/hicolor/16x16/apps/io.github.wendulix.Wendulix.png &&
    holds usr/share/icons/hicolor/scalable/apps/io.github.wendulix.Wendulix.svg &&
    holds usr/share/metainfo/io.github.wendulix.Wendulix.metainfo.xml
  e2e_check "the dependencies name Qt's widgets, GUI and core libraries" \
    depends_on libqt6widgets6 libqt6gui6 libqt6core6
fi

dpkg-deb -x "$package" "$e2e_scratch/root"
e2e_check "the unpacked scanner runs a scan" \
  test "$(timeout 20 "$e2e_scratch/root/usr/bin/wendulix-scan" --rotations 4 | tail -n 1)" = \
  "1 Prime , 4 Composites. (Press Q to copy short integer sequence.)"
e2e_summary
