#!/usr/bin/env bash
# Builds tilewright with AddressSanitizer and UndefinedBehaviorSanitizer and
# runs every test through ctest (the window test starts its own Xvfb).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
tilewright_install_packages
tilewright_build debug
ctest --preset debug -j "$(nproc)"
