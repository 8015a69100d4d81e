#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian packages from end to end, as a user of a fresh Debian 12 meets them: builds them with
# dpkg-buildpackage from a clean clone of the committed tree, runs lintian (no error, no warning),
# installs both into this machine, and checks that the command-line tools are there and need no
# Qt library, that their --version tells the package's version, that the installed menu entry and AppStream
# description pass their validators, and that the window's class on an X server (Xvfb) is the
# menu entry's StartupWMClass. Packages this test installed are removed again at its end.
#   tests/e2e/package_test.sh [SOURCE_DIR]     (default: the tree holding this script)
set -euo pipefail
# shellcheck source=tests/e2e/common.sh
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

[ $# -le 1 ] || e2e_fail "usage: $0 [SOURCE_DIR]"
readonly source_dir=${1:-$e2e_here/../..}
e2e_need git:git dpkg-buildpackage:dpkg-dev dh:debhelper lintian:lintian apt-get:apt \
  desktop-file-validate:desktop-file-utils appstreamcli:appstream Xvfb:xvfb xdotool:xdotool \
  xprop:x11-utils
[ "$(id -u)" -eq 0 ] || e2e_unavailable "this test installs the packages: run it as root"

readonly app_id=io.github.wendulix.Wendulix
readonly packages=(wendulix wendulix-tools)

# Built from what is committed, as anyone who clones the repository would build it.
git clone -q "$source_dir" "$e2e_scratch/wendulix" || e2e_fail "git clone $source_dir"
(cd "$e2e_scratch/wendulix" &&
  DEB_BUILD_OPTIONS="parallel=$(nproc)" timeout 1800 dpkg-buildpackage -us -uc -b) \
  >"$e2e_scratch/build.log" 2>&1 ||
  { tail -n 60 "$e2e_scratch/build.log" >&2; e2e_fail "dpkg-buildpackage -us -uc -b"; }
version=$(cd "$e2e_scratch/wendulix" && dpkg-parsechangelog -S Version)
readonly version
debs=()
for package in "${packages[@]}"; do
  deb=("$e2e_scratch/${package}_${version}_"*.deb)
  [ -f "${deb[0]}" ] || e2e_fail "dpkg-buildpackage made no ${package}_${version}_*.deb"
  debs+=("${deb[0]}")
  echo "$(basename "${deb[0]}"): $(stat -c %s "${deb[0]}") bytes," \
    "Depends: $(dpkg-deb -f "${deb[0]}" Depends)"
done

lintian_is_clean() {
  # lintian refuses to run as root without saying so; the tags are what counts.
  lintian --fail-on error,warning "$e2e_scratch"/wendulix_"$version"_*.changes 2>&1 |
    grep -v 'running with root privileges' >"$e2e_scratch/lintian.log" || true
  cat "$e2e_scratch/lintian.log"
  ! grep -q '^[EW]: ' "$e2e_scratch/lintian.log"
}

tools_depend_on_no_qt() {
  ! dpkg-deb -f "${debs[1]}" Depends | grep -qi qt
}

# Installed here only if they were not already, so that the machine is left as it was found.
already_installed() {
  dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"
}
installed_here=()
for package in "${packages[@]}"; do
  already_installed "$package" || installed_here+=("$package")
done
remove_installed() {
  [ ${#installed_here[@]} -eq 0 ] ||
    DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 purge -y -qq \
      "${installed_here[@]}" >/dev/null 2>&1
}
e2e_cleanup_steps+=(remove_installed)

# Waiting for apt's lock, which the machine's own upgrades may hold.
install_both() {
  DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 install -y -qq \
    --no-install-recommends "${debs[@]}" \
    >"$e2e_scratch/install.log" 2>&1 || { cat "$e2e_scratch/install.log" >&2; return 1; }
}

readonly tools=(wendulix-scan wendulix-curves)
tools_are_installed() {
  local tool
  for tool in "${tools[@]}"; do
    test -x "/usr/bin/$tool" -a -f "/usr/share/man/man1/$tool.1.gz" ||
      { echo "$tool or its man page is missing" >&2; return 1; }
  done
}

tools_link_no_qt() {
  local tool libraries
  for tool in "${tools[@]}"; do
    libraries=$(ldd "/usr/bin/$tool") || return 1
    ! grep -i qt <<<"$libraries" || return 1
  done
}

versions_are_the_packages() {
  local tool first
  for tool in "${tools[@]}"; do
    first=$("$tool" --version | head -n 1)
    [ "$first" = "$tool (Wendulix) $version" ] || { echo "got: $first" >&2; return 1; }
  done
}

readonly entry=/usr/share/applications/$app_id.desktop
wm_class_is_startup_wm_class() {
  local expected xvfb_pid app_pid window wm_class status=0
  expected=$(sed -n 's/^StartupWMClass=//p' "$entry")
  [ -n "$expected" ] || { echo "the menu entry has no StartupWMClass" >&2; return 1; }
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$e2e_scratch/display" \
    2>"$e2e_scratch/xvfb.log" &
  xvfb_pid=$!
  for _ in $(seq 150); do [ -s "$e2e_scratch/display" ] && break; sleep 0.1; done
  [ -s "$e2e_scratch/display" ] || { cat "$e2e_scratch/xvfb.log" >&2; return 1; }
  DISPLAY=:$(head -n 1 "$e2e_scratch/display")
  export DISPLAY
  mkdir -m 700 "$e2e_scratch/runtime"
  QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR=$e2e_scratch/runtime wendulix >"$e2e_scratch/wendulix.log" 2>&1 &
  app_pid=$!
  if window=$(timeout 15 xdotool search --sync --onlyvisible --pid "$app_pid" --name '^Wendulix$' |
    head -n 1); then
    # WM_CLASS(STRING) = "instance", "class": docks match the class.
    wm_class=$(xprop -id "$window" WM_CLASS | sed -n 's/.*= "[^"]*", "\([^"]*\)"$/\1/p')
    [ "$wm_class" = "$expected" ] ||
      { echo "window class '$wm_class', StartupWMClass '$expected'" >&2; status=1; }
  else
    echo "no window named Wendulix appeared" >&2
    cat "$e2e_scratch/wendulix.log" >&2
    status=1
  fi
  kill "$app_pid" "$xvfb_pid" 2>/dev/null || true
  wait "$app_pid" "$xvfb_pid" 2>/dev/null || true
  return "$status"
}

e2e_check "lintian reports no error and no warning" lintian_is_clean
e2e_check "wendulix-tools depends on no Qt package" tools_depend_on_no_qt
e2e_check "both packages install" install_both
e2e_check "wendulix-tools installs wendulix-scan, wendulix-curves and their man pages" \
  tools_are_installed
e2e_check "the installed command-line tools link no Qt library" tools_link_no_qt
e2e_check "each tool's --version tells the package's version $version" versions_are_the_packages
e2e_check "the installed menu entry passes desktop-file-validate" desktop-file-validate "$entry"
e2e_check "the installed AppStream description passes appstreamcli" \
  appstreamcli validate --no-net "/usr/share/metainfo/$app_id.metainfo.xml"
e2e_check "the window's man page is installed" test -f /usr/share/man/man1/wendulix.1.gz
e2e_check "the window's class on an X server is the menu entry's StartupWMClass" \
  wm_class_is_startup_wm_class
e2e_summary
