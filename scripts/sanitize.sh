#!/usr/bin/env bash
# Builds the project and its tests with a sanitizer into its own folder, then runs
# the whole suite there; any sanitizer report fails the run.
#   scripts/sanitize.sh asan   AddressSanitizer + UndefinedBehaviorSanitizer, with
#                              float-to-integer overflow checks (build-asan/)
#   scripts/sanitize.sh tsan   ThreadSanitizer (build-tsan/)
# Further arguments go to ctest (for example -R LinkTest or --repeat until-fail:5).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

kind=${1:-}
shift || true
case "$kind" in
  asan)
    flags="-fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all -fno-omit-frame-pointer"
    # Leaks from inside Qt's own libraries (not built with the sanitizer) may be
    # listed in lsan.supp; a report about our code is never suppressed.
    export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:strict_init_order=1:detect_stack_use_after_return=1"
    export LSAN_OPTIONS="suppressions=$root/scripts/sanitizers/lsan.supp:print_suppressions=0"
    export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
    ;;
  tsan)
    flags="-fsanitize=thread -fno-omit-frame-pointer"
    # Accesses made inside Qt's own uninstrumented libraries are not checked (its
    # image-scaling pool frees in one thread what another allocated, through
    # synchronisation the sanitizer cannot see).
    export TSAN_OPTIONS="suppressions=$root/scripts/sanitizers/tsan.supp:ignore_noninstrumented_modules=1:second_deadlock_stack=1:exitcode=66"
    ;;
  *)
    echo "usage: $0 asan|tsan [ctest arguments]" >&2
    exit 2
    ;;
esac

build="build-$kind"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS="$flags" \
  -DCMAKE_EXE_LINKER_FLAGS="$flags" -DCMAKE_SHARED_LINKER_FLAGS="$flags" >/dev/null
cmake --build "$build" --parallel "${JOBS:-$(nproc)}"

export QT_QPA_PLATFORM=offscreen
cd "$build"
ctest --output-on-failure --parallel "${JOBS:-$(nproc)}" "$@"
