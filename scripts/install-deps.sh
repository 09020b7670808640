#!/bin/sh
# Installs the Debian packages that Keldmoor needs and are missing: as root directly, through
# sudo otherwise, else prints the exact command and stops.
set -eu
packages="g++ cmake ninja-build pkg-config libsdl2-dev libsdl2-image-dev libfreetype-dev zlib1g-dev libjpeg-dev libpng-dev \
nlohmann-json3-dev libgtest-dev libgmock-dev libbenchmark-dev fonts-dejavu-core xvfb xauth x11-apps dpkg-dev file clang \
libclang-rt-14-dev clang-format librsvg2-dev"
missing=""
for p in $packages; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing="$missing $p"
  fi
done
[ -z "$missing" ] && exit 0
command="apt-get update && DEBIAN_FRONTEND=noninteractive apt-get install -y$missing"
if [ "$(id -u)" = 0 ]; then
  sh -c "$command"
elif command -v sudo >/dev/null 2>&1; then
  sudo sh -c "$command"
else
  echo "Keldmoor needs these Debian packages:$missing" >&2
  echo "Install them as root with:" >&2
  echo "  $command" >&2
  exit 1
fi
