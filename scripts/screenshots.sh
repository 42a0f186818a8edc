#!/usr/bin/env bash
# Renders the game's main screens headless, in Turkish and in English, into docs/screens/
# (the pictures the README shows). The game runs offline on its demonstration state and
# is driven by an input script, the same way a player's taps reach it.
#   scripts/screenshots.sh                 build (Release, in build/) and render every screen
#   scripts/screenshots.sh --window=WxH    render at another size (default 720x1280)
#   scripts/screenshots.sh --build=DIR     use the game built in DIR (default build/)
#   scripts/screenshots.sh --safe-area=T,B simulate a phone's insets in pixels
#   scripts/screenshots.sh --out=DIR       write the pictures into DIR (default docs/screens/)
#   scripts/screenshots.sh --languages=tr  only these languages (default "tr en")
# To add a screen, add a line to SCREENS below: a file name and the input script commands
# that lead to it from the main scene (they run after the guest start; the "capture" and a
# way back are added here).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
window="720x1280"
build="$root/build"
out="$root/docs/screens"
insets=()
languages="tr en"
for arg in "$@"; do
  case "$arg" in
    --window=*) window="${arg#--window=}" ;;
    --build=*) build="$(cd "${arg#--build=}" && pwd)" ;;
    --safe-area=*) insets=("$arg") ;;
    --out=*) out="${arg#--out=}" ;;
    --languages=*) languages="${arg#--languages=}" ;;
    *) echo "screenshots.sh: unknown option $arg" >&2; exit 2 ;;
  esac
done

# The world map's central hospital, a little left of the middle of the design space
# (1920 units tall, as wide as the window's shape makes it).
w="${window%x*}"
h="${window#*x}"
hub_x=$((1920 * w * 49 / (100 * h)))

# name|commands that open the screen from the campus|commands that lead back to the
# campus afterwards (";" separates commands; the campus button from the campus itself
# would go inside, so the campus needs none).
SCREENS=(
  "campus|wait 30f|"
  "interior|press rail_interior;wait 60f|press nav_campus"
  "world|press nav_world;wait 60f|press nav_campus"
  "panel_build_room|press rail_build;wait 40f|press close"
  "panel_quarantine|press rail_quarantine;wait 40f|press close"
  "panel_triage|press rail_triage;wait 40f|press close"
  "panel_heroes|press nav_heroes;wait 40f|press close"
  "panel_training|press rail_fleet;wait 40f|press close"
  "panel_research|press rail_research;wait 40f|press close"
  "panel_alliance|press nav_alliance;wait 40f|press close"
  "panel_chat_mail|press nav_comms;wait 40f|press close"
  "panel_quests_shop|press rail_quests;wait 40f|press close"
  "panel_march|press nav_world;wait 60f;tap $hub_x 844;wait 40f|press close;wait 10f;press nav_campus"
)

if [ ! -x "$build/quorvane" ]; then
  "$root/scripts/install_deps.sh"
  "$root/scripts/build.sh" "$build" -DCMAKE_BUILD_TYPE=Release
fi
mkdir -p "$out"
out="$(cd "$out" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

for lang in $languages; do
  user="$work/user_$lang"
  mkdir -p "$user"
  # Nothing listens on port 9: the guest start goes offline at once, on the demonstration state.
  printf '{"api_base_url":"http://127.0.0.1:9","locale":"%s"}\n' "$lang" > "$user/client_config.json"
  script="$work/script_$lang.txt"
  {
    echo "wait 60f"
    echo "capture $out/boot_$lang.png"
    echo "press LoginOpenButton"
    echo "wait 20f"
    echo "capture $out/signin_$lang.png"
    echo "press CancelButton"
    echo "wait 10f"
    echo "press GuestButton"
    echo "wait 150f"
    for entry in "${SCREENS[@]}"; do
      IFS='|' read -r name commands back <<<"$entry"
      IFS=';' read -ra steps <<<"$commands"
      printf '%s\n' "${steps[@]}"
      echo "capture $out/${name}_$lang.png"
      IFS=';' read -ra steps <<<"${back:-}"
      [ "${#steps[@]}" -eq 0 ] || printf '%s\n' "${steps[@]}"
      echo "wait 40f"
    done
    echo "quit"
  } > "$script"
  "$build/quorvane" --headless --window="$window" --user-dir="$user" --input-script="$script" "${insets[@]}" >/dev/null
done
ls -1 "$out"
