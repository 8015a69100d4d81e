#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Fails, naming each file and line, where a tracked C++ source or header differs from what the
# repository's .clang-format makes of it. `clang-format -i FILE` mends a file.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

git ls-files -z -- '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror
