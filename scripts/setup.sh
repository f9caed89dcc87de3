#!/usr/bin/env bash
# Makes sure the tools a build needs are here, and installs only those that are missing.
#   scripts/setup.sh              the engine and the wymo program: cmake, a C++ compiler, ninja
#   scripts/setup.sh tests        and the tests: GoogleTest with GoogleMock, python3, and the SVG
#                                 renderer the drawing test renders with
#   scripts/setup.sh sanitizers   and the clang sanitizer tests and fuzz target: clang, its runtimes,
#                                 and clang's Python binding that the block-writer check reads with
#   --yes                         install without asking (also WYMO_SETUP_YES=1)
# A tool that is already on the machine is used as it is, whoever installed it. What is missing is
# named, with the commands that would install it, before anything is installed. The install uses
# apt (through sudo when not root) and asks first when run at a terminal; without a terminal it
# goes ahead as root, and through sudo only with --yes. Without apt the script names what is
# missing and stops.
set -euo pipefail

want_tests=0
want_sanitizers=0
assume_yes=0
[ "${WYMO_SETUP_YES:-}" = 1 ] && assume_yes=1
for arg in "$@"; do
  case "$arg" in
    tests) want_tests=1 ;;
    sanitizers) want_tests=1; want_sanitizers=1 ;;
    --yes) assume_yes=1 ;;
    *) echo "setup.sh: unknown part '$arg' (tests, sanitizers, --yes)" >&2; exit 2 ;;
  esac
done

has_header() {  # a header the compiler finds on its own search path
  printf '#include <%s>\n' "$1" | c++ -x c++ -fsyntax-only - >/dev/null 2>&1
}
has_clang_runtime() {  # the sanitizer and libFuzzer runtimes that clang links
  printf 'int main(){return 0;}\n' | clang++ -x c++ -fsanitize=address,fuzzer-no-link - -o /dev/null >/dev/null 2>&1
}
has_clang_binding() {  # clang's Python binding and its library, found as scripts/block_writers.py finds them
  python3 "$(dirname "$0")/block_writers.py" --probe >/dev/null 2>&1
}

# Each line: the Debian package, and the probe that finds it present without asking the package
# manager.
needs=("cmake:command -v cmake" "g++:command -v c++" "ninja-build:command -v ninja")
if [ $want_tests -eq 1 ]; then
  needs+=("python3:command -v python3" "libgtest-dev:has_header gtest/gtest.h"
          "libgmock-dev:has_header gmock/gmock.h"
          "librsvg2-bin:command -v rsvg-convert")
fi
if [ $want_sanitizers -eq 1 ]; then
  needs+=("clang:command -v clang++" "libclang-rt-dev:has_clang_runtime" "python3-clang:has_clang_binding")
fi

missing=()
for entry in "${needs[@]}"; do
  pkg="${entry%%:*}"
  probe="${entry#*:}"
  $probe >/dev/null 2>&1 || missing+=("$pkg")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if ! command -v apt-get >/dev/null 2>&1; then
  echo "setup.sh: missing, and no apt-get to install them with: ${missing[*]}" >&2
  echo "setup.sh: install these (or their equivalents) and run again" >&2
  exit 1
fi
# ccache only speeds a rebuild up: take it along when installing anyway, never insist on it.
command -v ccache >/dev/null 2>&1 || missing+=(ccache)
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null 2>&1; then
    echo "setup.sh: missing: ${missing[*]}; installing them needs root, and there is no sudo" >&2
    exit 1
  fi
  sudo_cmd=(sudo)
fi
prefix="${sudo_cmd[*]:+${sudo_cmd[*]} }"
echo "setup.sh: missing: ${missing[*]}"
echo "setup.sh: to install them: ${prefix}apt-get update; ${prefix}apt-get install -y ${missing[*]}"
if [ $assume_yes -eq 0 ]; then
  if [ -t 0 ]; then
    read -r -p "setup.sh: install them now? [y/N] " answer
    case "$answer" in
      y | Y | yes | Yes) ;;
      *) echo "setup.sh: nothing installed" >&2; exit 1 ;;
    esac
  elif [ ${#sudo_cmd[@]} -gt 0 ]; then
    echo "setup.sh: nothing installed: run it again with --yes (or WYMO_SETUP_YES=1) to install through sudo," >&2
    echo "setup.sh: or install them yourself" >&2
    exit 1
  fi
fi
echo "setup.sh: installing: ${missing[*]}"
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq "${missing[@]}"
