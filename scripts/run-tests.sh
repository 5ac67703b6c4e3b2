#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine for Mandalight, builds it and runs every test with CTest,
# the end-to-end window test under Xvfb included; then builds everything again as a plain
# Release build and runs the tests there; then once more with AddressSanitizer and
# UndefinedBehaviorSanitizer and runs the tests there too.
# Usage: scripts/run-tests.sh [--no-sanitize]
# The build folders are build/, build-release/ and build-sanitize/ unless MANDALIGHT_BUILD_DIR,
# MANDALIGHT_RELEASE_BUILD_DIR and MANDALIGHT_SANITIZE_BUILD_DIR name others.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
build="${MANDALIGHT_BUILD_DIR:-$ROOT/build}"
build_release="${MANDALIGHT_RELEASE_BUILD_DIR:-$ROOT/build-release}"
build_sanitize="${MANDALIGHT_SANITIZE_BUILD_DIR:-$ROOT/build-sanitize}"

sanitize=1
for arg in "$@"; do
  case "$arg" in
    --no-sanitize) sanitize=0 ;;
    *) echo "usage: $0 [--no-sanitize]" >&2; exit 2 ;;
  esac
done

install_packages
build_folder "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
say "Running the tests"
ctest --test-dir "$build" --output-on-failure -j "$(nproc)"

# What a user builds with -DCMAKE_BUILD_TYPE=Release: -O3 without debug information, where the
# compiler's optimiser warns about things it does not see at other levels (-Werror is on).
build_folder "$build_release" -DCMAKE_BUILD_TYPE=Release
say "Running the tests of the Release build"
ctest --test-dir "$build_release" --output-on-failure -j "$(nproc)"

if [ "$sanitize" -eq 1 ]; then
  # The benchmarks are left out here: they measure speed, which the sanitizers change.
  build_folder "$build_sanitize" -DCMAKE_BUILD_TYPE=Debug -DMANDALIGHT_SANITIZE=ON \
    -DMANDALIGHT_BENCH=OFF
  say "Running the tests under AddressSanitizer and UndefinedBehaviorSanitizer"
  UBSAN_OPTIONS=print_stacktrace=1 ctest --test-dir "$build_sanitize" --output-on-failure -j "$(nproc)"
fi
say "All tests passed"
