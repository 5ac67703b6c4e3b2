#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine for Mandalight, builds it and runs it in a window.
# Usage: scripts/run-app.sh [mandalight options...]   (e.g. --size 540x960, --data-dir DIR)
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

install_packages
build_folder "$ROOT/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
say "Starting Mandalight (close the window to quit)"
exec "$ROOT/build/mandalight" "$@"
