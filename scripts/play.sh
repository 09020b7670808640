#!/bin/sh
# Starts the demo game built in build/release; without a display, says how to run it headless.
set -eu
cd "$(dirname "$0")/.."
binary=build/release/keldmoor
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found (neither DISPLAY nor WAYLAND_DISPLAY is set), so no window can open." >&2
  echo "Run the game headless instead, for example:" >&2
  echo "  $binary --headless --fixed-dt 0.02 --seconds 14 --screenshot menu.png   (the main menu)" >&2
  echo "or in a virtual display:  xvfb-run -a $binary --windowed" >&2
  exit 1
fi
exec "$binary" "$@"
