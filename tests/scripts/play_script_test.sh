#!/usr/bin/env bash
# scripts/play on a small stand-in project: a build that fails must show the compiler's
# error and where the full log is, with a non-zero status; one that builds must announce
# its steps and run the program with the arguments given.
set -uo pipefail
play=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
check() {  # check DESCRIPTION COMMAND...
  if ! "${@:2}"; then echo "FAIL: $1"; failures=$((failures + 1)); fi
}

make_project() {  # make_project DIR SOURCE-TEXT
  mkdir -p "$1/scripts" "$1/app"
  cp "$play" "$1/scripts/play"
  printf '#!/bin/sh\nexit 0\n' >"$1/scripts/setup"
  chmod +x "$1/scripts/play" "$1/scripts/setup"
  printf 'cmake_minimum_required(VERSION 3.16)\nproject(P CXX)\nadd_subdirectory(app)\n' >"$1/CMakeLists.txt"
  printf 'add_executable(ravelin main.cpp)\n' >"$1/app/CMakeLists.txt"
  printf '%s\n' "$2" >"$1/app/main.cpp"
}

# A build that fails.
make_project "$work/broken" 'int main() { return undeclared_name; }'
out=$(env -u DISPLAY -u WAYLAND_DISPLAY "$work/broken/scripts/play" 2>&1)
status=$?
check "a broken build exits non-zero (got $status)" test "$status" -ne 0
check "the steps are announced" grep -q "play: building the game" <<<"$out"
check "the compiler's error is shown" grep -q "undeclared_name" <<<"$out"
check "the failure is named" grep -q "play: building failed" <<<"$out"
check "the full log's place is given" grep -q "the full log is $work/broken/build-play/play-build.log" <<<"$out"
check "the log keeps the whole build output" grep -q "undeclared_name" "$work/broken/build-play/play-build.log"

# A build that works runs the program with the arguments.
make_project "$work/good" '#include <cstdio>
int main(int argc, char** argv) { std::printf("mission summary %s\n", argc > 1 ? argv[1] : ""); }'
out=$(env -u DISPLAY -u WAYLAND_DISPLAY "$work/good/scripts/play" --seed 2>&1)
status=$?
check "a good build exits 0 (got $status)" test "$status" -eq 0
check "the build's own progress is shown" grep -q "Linking CXX executable app/ravelin" <<<"$out"
check "headless is announced" grep -q "play: no display: playing a mission headless" <<<"$out"
check "the program runs with the arguments" grep -q "mission summary --seed" <<<"$out"

if [ "$failures" -ne 0 ]; then
  echo "--- output of the last run:"; echo "$out"
  exit 1
fi
echo "play script: all checks passed"
