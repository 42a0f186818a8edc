#!/usr/bin/env bash
# Installs what is missing, builds the Release client and the game server, starts the
# server on 127.0.0.1:3001 (its database in the per-user data directory) and then the
# client, which signs in to it. The server stops when the client quits.
#   scripts/run_game.sh            play online against the local server
#   scripts/run_game.sh --offline  play without a server, on the demonstration state
# Other arguments are passed to the game (for example --headless --frames=120 --capture=shot.png).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
port=3001

offline=0
game_args=()
user_dir="${XDG_DATA_HOME:-$HOME/.local/share}/harrowmellin/quorvane"
for arg in "$@"; do
  case "$arg" in
    --offline) offline=1 ;;
    --user-dir=*) user_dir="${arg#--user-dir=}"; game_args+=("$arg") ;;
    *) game_args+=("$arg") ;;
  esac
done

"$root/scripts/install_deps.sh"
"$root/scripts/build.sh" "$root/build" -DCMAKE_BUILD_TYPE=Release

# True when a game server already answers on the port.
server_answers() (
  exec 2>/dev/null
  exec 3<>"/dev/tcp/127.0.0.1/$port" || exit 1
  printf 'GET /api/v1/health HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n' >&3
  reply="$(head -c 12 <&3 || true)"
  [[ "$reply" == "HTTP/1.1 200" ]]
)

server_pid=""
stop_server() { [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null && wait "$server_pid" 2>/dev/null; true; }
trap stop_server EXIT

if [ "$offline" -eq 0 ] && ! server_answers; then
  data="$user_dir/server"
  mkdir -p "$data/ota"
  log="$data/server.log"
  "$root/build/server/quorvane-server" --port="$port" --db="$data/game.db" --ota-dir="$data/ota" >"$log" 2>&1 &
  server_pid=$!
  for _ in $(seq 50); do
    grep -q "listening" "$log" 2>/dev/null && break
    kill -0 "$server_pid" 2>/dev/null || break
    sleep 0.1
  done
  if ! grep -q "listening" "$log" 2>/dev/null; then
    echo "run_game.sh: the game server did not start (see $log); playing offline" >&2
    server_pid=""
  fi
fi

# The game checks for updates at the local server's manifest: the address is a setting of
# the player's client_config.json, not a property of the build.
if [ "$offline" -eq 0 ]; then
  cmake "-DFILE=$user_dir/client_config.json" -DKEY=ota_manifest_url \
    "-DVALUE=http://127.0.0.1:$port/ota/manifest.json" -P "$root/scripts/set_config.cmake"
fi

"$root/build/quorvane" "${game_args[@]}"
