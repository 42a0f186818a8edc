#!/usr/bin/env bash
# Installs what is missing, builds the Release client and starts it.
# Arguments are passed to the game (for example --headless --frames=120 --capture=shot.png).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install_deps.sh"
"$root/scripts/build.sh" "$root/build" -DCMAKE_BUILD_TYPE=Release
exec "$root/build/quorvane" "$@"
