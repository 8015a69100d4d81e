#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds Wendulix and runs it or its tests, installing what a fresh Debian machine lacks.
#   scripts/dev.sh run    build and start the program
#   scripts/dev.sh test   build and run every test
#   scripts/dev.sh tidy   build with clang and run clang-tidy's checks (.clang-tidy) on every source
#   scripts/dev.sh install PACKAGE...   install what is missing of the usual set and PACKAGEs
# Set BUILD_DIR to build elsewhere (default: build/, and build-clang/ for tidy); CI=true turns
# warnings into errors. Options after test or tidy go to cmake.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# clang-tidy reads clang's compile commands, so its build is a clang build of its own.
default_build_dir=$here/build
if [ "${1:-}" = tidy ]; then default_build_dir=$here/build-clang; fi
build_dir=${BUILD_DIR:-$default_build_dir}

# Qt Charts' CMake files look for Qt OpenGL's, which qt6-charts-dev does not pull in.
packages=(build-essential cmake ninja-build libgtest-dev libgmock-dev libbenchmark-dev
          qt6-base-dev qt6-svg-dev qt6-charts-dev libqt6opengl6-dev qt6-qpa-plugins libgl-dev
          pkgconf libgmp-dev libprimesieve-dev librsvg2-bin libopenmpi-dev openmpi-bin)
# What the tests use besides the build: the package test's file and dpkg-dev, the desktop
# checks' X server, window manager, key, clipboard and window tools and validators, the man
# pages' reader, and the font a minimal Debian shows the window in, which the layout tests
# measure.
test_tools=(file dpkg-dev xvfb openbox xdotool xclip x11-utils desktop-file-utils appstream man-db
            fonts-dejavu-core)

install_missing() {
  local missing=()
  for p in "${packages[@]}" "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  # A fresh machine may be running its own upgrades: wait for apt's lock rather than fail. The
  # frontend goes through env, since sudo leaves the caller's environment behind.
  local apt=("${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600)
  "${apt[@]}" update -qq
  "${apt[@]}" install -y -qq --no-install-recommends "${missing[@]}"
}

configure_and_build() {
  local werror=OFF
  [ "${CI:-}" = "true" ] && werror=ON
  cmake -S "$here" -B "$build_dir" -G Ninja -DWENDULIX_WERROR=$werror "$@"
  cmake --build "$build_dir" --parallel
}

case "${1:-}" in
  run)
    install_missing
    configure_and_build
    exec "$build_dir/app/wendulix"
    ;;
  test)
    install_missing "${test_tools[@]}"
    configure_and_build "${@:2}"
    if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then export QT_QPA_PLATFORM=offscreen; fi
    ctest --test-dir "$build_dir" --output-on-failure --parallel "$(nproc)"
    ;;
  tidy)
    install_missing clang clang-tidy
    CC=clang CXX=clang++ configure_and_build "${@:2}"
    # Every source of the tree, not the generated ones in the build directory.
    run-clang-tidy -p "$build_dir" -quiet -j "$(nproc)" "$here/(app|bench|core|tests|ui)/"
    ;;
  install)
    install_missing "${@:2}"
    ;;
  *)
    echo "usage: scripts/dev.sh run|test|tidy|install" >&2
    exit 64
    ;;
esac
