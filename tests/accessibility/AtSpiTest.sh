#!/usr/bin/env bash
# Starts what a desktop gives a screen reader, and nothing of the machine's own: a virtual
# X display, a private session bus and the accessibility bus on it; then reads both programs
# through AT-SPI (AtSpiTest.py) and stops all of it again.
# Usage: AtSpiTest.sh BINDIR
set -euo pipefail
bindir=$1
here=$(cd "$(dirname "$0")" && pwd)
launcher=/usr/libexec/at-spi-bus-launcher

missing=()
command -v Xvfb >/dev/null || missing+=(xvfb)
command -v dbus-daemon >/dev/null || missing+=(dbus)
[ -x "$launcher" ] || missing+=(at-spi2-core)
# Debian's own Python, which python3-pyatspi installs into, not whichever python3 comes
# first on PATH.
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || missing+=(python3-pyatspi)
if [ ${#missing[@]} -gt 0 ]; then
  echo "AT-SPI test: missing ${missing[*]} (tools/setup installs them)"
  # Continuous integration installs them: missing there is a failure, not a skip.
  if [ -n "${CI:-}" ]; then exit 1; fi
  echo "SKIPPED: the accessibility test needs those packages"
  exit 77
fi

work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

# Xvfb writes its display number once it accepts clients.
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids+=($!)
for _ in $(seq 600); do
  [ -s "$work/display" ] && break
  kill -0 "${pids[0]}" 2>/dev/null || { cat "$work/xvfb.log"; exit 1; }
  sleep 0.1
done
[ -s "$work/display" ] || { echo "Xvfb did not start"; exit 1; }
export DISPLAY=":$(head -n1 "$work/display")"

# A session bus of the test's own; dbus-daemon prints its address once it listens.
dbus-daemon --session --nofork --print-address=4 4>"$work/bus" >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 600); do
  [ -s "$work/bus" ] && break
  sleep 0.1
done
[ -s "$work/bus" ] || { echo "dbus-daemon did not start"; exit 1; }
DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$work/bus")
export DBUS_SESSION_BUS_ADDRESS
unset AT_SPI_BUS_ADDRESS

# The accessibility bus, answering on the session bus once it runs; its socket goes to a
# runtime folder of the test's own, not to the user's.
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
export NO_AT_BRIDGE=0
"$launcher" --launch-immediately >"$work/launcher.log" 2>&1 &
pids+=($!)
for _ in $(seq 600); do
  if dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
    >/dev/null 2>&1; then
    ready=1
    break
  fi
  sleep 0.1
done
[ -n "${ready:-}" ] || { echo "the accessibility bus did not start"; cat "$work/launcher.log"; exit 1; }

/usr/bin/python3 "$here/AtSpiTest.py" "$bindir"
