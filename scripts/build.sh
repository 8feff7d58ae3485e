#!/usr/bin/env bash
# Configures and builds everything (application, pictures, tests, tools) into build/,
# with JOBS parallel jobs (as many as processors by default).
set -euo pipefail
cd "$(dirname "$0")/.."
# CI builds with warnings as errors.
werror=OFF
if [ "${CI:-}" = true ]; then werror=ON; fi
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZELVARO_WERROR="$werror"
cmake --build build --parallel "${JOBS:-$(nproc)}"
