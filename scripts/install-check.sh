#!/usr/bin/env bash
# Checks that `cmake --install` makes a tree that runs from anywhere: builds if
# needed (JOBS parallel jobs, as scripts/build.sh), installs into a fresh
# temporary prefix, checks that it holds the application and its pictures only,
# then starts the installed application from an unrelated folder on a private X
# server (Xvfb with openbox, no screen needed) and passes when its main window is
# mapped and painted at its maximised size, showing no placeholder (a missing
# picture is drawn magenta) and not blank. The offscreen platform would show
# another process nothing to see, hence Xvfb.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
build=$root/build

# An existing build is brought up to date as it is configured; else made as
# scripts/build.sh makes it.
if [ -f "$build/CMakeCache.txt" ]; then
  cmake --build "$build" --parallel "${JOBS:-$(nproc)}" >/dev/null
else
  bash scripts/build.sh >/dev/null
fi
watcher=$build/bin/firstpaint
if [ ! -x "$watcher" ]; then
  echo "install-check: $watcher was not built (libx11-dev and libxdamage-dev: scripts/setup.sh)" >&2
  exit 1
fi

work=$(mktemp -d)
xvfb=""
wm=""
cleanup() {
  if [ -n "$wm" ]; then kill "$wm" 2>/dev/null || true; fi
  if [ -n "$xvfb" ]; then kill "$xvfb" 2>/dev/null || true; fi
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "install-check: $*" >&2
  for log in watcher.out application.log openbox.log xvfb.log; do
    if [ -s "$work/$log" ]; then
      echo "--- $log" >&2
      cat "$work/$log" >&2
    fi
  done
  exit 1
}

# Waits up to 10 s for a file to have something in it.
wait_for() {
  for _ in $(seq 200); do
    if [ -s "$1" ]; then return 0; fi
    sleep 0.05
  done
  return 1
}

# A prefix with a space in it: nothing may take the path apart.
prefix="$work/install prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null

# The application and its pictures, nothing else (no tests, tools or libraries).
extra=$(cd "$prefix" && find . ! -type d ! -path ./bin/zelvaro ! -path './share/zelvaro/images/*')
[ -z "$extra" ] || fail "unexpected files installed: $extra"
[ -x "$prefix/bin/zelvaro" ] || fail "no bin/zelvaro"
if ! diff <(ls "$build/bin/images") <(ls "$prefix/share/zelvaro/images") >/dev/null; then
  fail "the installed pictures differ from those produced: $(diff <(ls "$build/bin/images") <(ls "$prefix/share/zelvaro/images") | tr '\n' ' ')"
fi

# A private X server on a free display (it writes the number once it accepts
# clients), and a window manager, which maximises the main window.
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb=$!
wait_for "$work/display" || fail "Xvfb did not start"
display=":$(head -n1 "$work/display")"
# openbox runs its start-up command once it manages the screen.
DISPLAY=$display openbox --startup "touch '$work/wm-ready'" >"$work/openbox.log" 2>&1 &
wm=$!
for _ in $(seq 200); do
  if [ -e "$work/wm-ready" ]; then break; fi
  sleep 0.05
done
[ -e "$work/wm-ready" ] || fail "openbox did not start"

# With no instrument the application shows its main window maximised, then its
# "cannot connect" box, and keeps running; the watcher ends it. The screen is
# read 1 s after the paint, once the box is up too.
mkdir "$work/elsewhere"
status=0
(cd "$work/elsewhere" && env DISPLAY="$display" QT_QPA_PLATFORM=xcb \
  "$watcher" -W 1800 -H 900 -t 60000 -g 1000 -c ff00ff -- "$prefix/bin/zelvaro") \
  >"$work/watcher.out" 2>"$work/application.log" || status=$?
[ "$status" -eq 0 ] || fail "the installed application's main window was not painted within 60 s"

read -r ms _ _ size _ < <(grep ' painted ' "$work/watcher.out")
read -r _ _ _ _ _ colours _ placeholder < <(grep ' screen ' "$work/watcher.out") ||
  fail "the screen was not read"
[ "$placeholder" -eq 0 ] || fail "$placeholder pixels of placeholder on the screen: a picture was not found"
[ "$colours" -ge 100 ] || fail "the main window shows only $colours colours"
echo "install-check: the installed application painted its $size main window ${ms} ms after its start," \
  "$colours colours, no placeholder"
