#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the build tree into a scratch prefix and checks what a desktop needs of it: the
# scanner and a man page that renders cleanly and names every option, and where the window was
# built, the window too, a valid menu entry whose program and icon are there, the icon at every
# hicolor size from 16 x 16 to 256 x 256 and as SVG, the AppStream description and the window's
# man page.
#   tests/e2e/installed_files_test.sh BUILD_DIR
set -euo pipefail
# shellcheck source=tests/e2e/common.sh
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

[ $# -eq 1 ] || e2e_fail "usage: $0 BUILD_DIR"

# Whether the build tree was configured with the window, by CMake's reading of a truth value.
# The configuration decides what must be there, so a window left out of the install still fails.
window_built() {
  local value
  value=$(sed -n 's/^WENDULIX_BUILD_UI:[A-Z]*=//p' "$1/CMakeCache.txt" 2>/dev/null)
  case "${value^^}" in
    ON | YES | TRUE | Y | 1) return 0 ;;
    *) return 1 ;;
  esac
}

with_window=false
window_built "$1" && with_window=true
readonly with_window

if $with_window; then
  e2e_need desktop-file-validate:desktop-file-utils appstreamcli:appstream man:man-db
else
  e2e_need man:man-db
fi
e2e_install "$1"

readonly app_id=io.github.wendulix.Wendulix
readonly entry=$e2e_prefix/share/applications/$app_id.desktop
readonly icons=$e2e_prefix/share/icons/hicolor

entry_value() {
  sed -n "s/^$1=//p" "$entry"
}

# The width and height in a PNG's header, as "W H".
png_size() {
  od -An -tu1 -j16 -N8 "$1" | awk '{ print $1*16777216 + $2*65536 + $3*256 + $4, \
                                             $5*16777216 + $6*65536 + $7*256 + $8 }'
}

renders_cleanly() {
  local page=$1 warnings
  warnings=$(MANWIDTH=80 timeout 20 man --warnings -l "$page" 2>&1 >/dev/null) || return 1
  [ -z "$warnings" ] || { echo "$warnings" >&2; return 1; }
}

# Every option that --help lists appears in the man page, so the two cannot drift apart.
man_page_names_every_option() {
  local text option
  text=$(MANWIDTH=200 timeout 20 man -l "$e2e_prefix/share/man/man1/wendulix-scan.1.gz" 2>/dev/null)
  for option in $("$e2e_prefix/bin/wendulix-scan" --help | grep -o -- '--[a-z]\+' | sort -u); do
    grep -q -- "$option" <<<"$text" || { echo "man page lacks $option" >&2; return 1; }
  done
}

e2e_check "the scanner is installed in bin/" test -x "$e2e_prefix/bin/wendulix-scan"
man_pages=("$e2e_prefix"/share/man/man1/wendulix-scan.1.gz)
if $with_window; then
  e2e_check "the window is installed in bin/" test -x "$e2e_prefix/bin/wendulix"
  e2e_check "the menu entry passes desktop-file-validate" desktop-file-validate "$entry"
  e2e_check "the menu entry is named Wendulix" test "$(entry_value Name)" = Wendulix
  e2e_check "the menu entry is filed under Education and Math" \
    test "$(entry_value Categories)" = "Education;Math;"
  e2e_check "the menu entry starts an installed program" \
    test -x "$e2e_prefix/bin/$(entry_value Exec)"
  for side in 16 22 24 32 48 64 128 256; do
    e2e_check "the menu entry's icon is there at $side x $side" \
      test "$(png_size "$icons/${side}x$side/apps/$(entry_value Icon).png")" = "$side $side"
  done
  e2e_check "the menu entry's icon is there as SVG" \
    grep -q "<svg" "$icons/scalable/apps/$(entry_value Icon).svg"
  e2e_check "the AppStream description and its menu entry pass appstreamcli" \
    appstreamcli validate-tree --no-net "$e2e_prefix"
  man_pages+=("$e2e_prefix"/share/man/man1/wendulix.1.gz)
else
  e2e_check "without the window there is no window, menu entry or AppStream description" \
    test ! -e "$e2e_prefix/bin/wendulix" -a ! -e "$entry" -a ! -d "$e2e_prefix/share/metainfo"
fi
for page in "${man_pages[@]}"; do
  e2e_check "$(basename "$page") renders without warnings" renders_cleanly "$page"
done
e2e_check "the scanner's man page names every option of --help" man_page_names_every_option
e2e_summary
