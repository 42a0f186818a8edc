#!/usr/bin/env bash
# Installs what is missing, builds the tests and runs the whole suite.
#   scripts/run_tests.sh              Release build in build-tests/
#   scripts/run_tests.sh --sanitize   ASan + UBSan build in build-sanitize/
# Further arguments go to ctest (for example -R Signal).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install_deps.sh"

if [ "${1:-}" = "--sanitize" ]; then
  shift
  dir="$root/build-sanitize"
  # -Og with line tables only: the sanitizers need little more, and the network code
  # compiles in half the time it takes at -O1 (the benchmarks are not built).
  "$root/scripts/build.sh" "$dir" -DQV_WERROR=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQV_SANITIZE=ON -DQV_BENCH=OFF \
    "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-Og -g1" "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-Og -g1"
  export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=0"
  export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:print_suppressions=0"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
else
  dir="$root/build-tests"
  "$root/scripts/build.sh" "$dir" -DQV_WERROR=ON -DCMAKE_BUILD_TYPE=Release
fi

cd "$dir"
ctest --output-on-failure --parallel "$(nproc)" "$@"
