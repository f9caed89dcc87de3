#!/usr/bin/env bash
# Installs the Debian packages the build needs, and only those that are missing.
set -euo pipefail
need=()
have_pkg() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"; }
for pkg in cmake g++ ninja-build ccache python3 libgtest-dev libgmock-dev; do
  have_pkg "$pkg" || need+=("$pkg")
done
# clang builds the sanitizer test suite and the fuzz target; libclang-rt-dev holds their runtimes
# (the sanitizers and libFuzzer).
have_pkg clang || need+=(clang)
have_pkg libclang-rt-dev || need+=(libclang-rt-dev)
if [ ${#need[@]} -gt 0 ]; then
  echo "installing: ${need[*]}"
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq "${need[@]}"
fi
