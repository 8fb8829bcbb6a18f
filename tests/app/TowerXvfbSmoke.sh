#!/usr/bin/env bash
# The game in a real X window under Xvfb: xdotool clicks the first tower slot where the game's own UI
# dump says it is, and a later dump shows the match screen. Usage: TowerXvfbSmoke.sh TOWER_GAME
set -euo pipefail
game=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy GAME="$game" WORK="$work"
xvfb-run -a -s "-screen 0 800x1100x24" bash -c '
  set -euo pipefail
  "$GAME" --data-dir "$WORK/data" --seed 3 --frames 270 --dump-ui-at 20 "$WORK/city.json" \
    --dump-ui-at 260 "$WORK/after.json" > "$WORK/game.log" 2>&1 &
  pid=$!
  # A loaded machine can take many seconds to start the game.
  for _ in $(seq 600); do [ -s "$WORK/city.json" ] && break; sleep 0.1; done
  rect=$(grep "\"path\":\"Slots/Slot0\"" "$WORK/city.json" | sed -E "s/.*\"x\":([0-9]+),\"y\":([0-9]+),\"w\":([0-9]+),\"h\":([0-9]+).*/\1 \2 \3 \4/")
  read -r x y w h <<< "$rect"
  window=$(xdotool search --sync --name "^Tower$" | head -n 1)
  xdotool mousemove --window "$window" $((x + w / 2)) $((y + h / 2)) click 1
  wait "$pid"
'
if ! grep -q "\"screen\":\"SceneMatch\"" "$work/after.json"; then
  echo "the click on the first slot did not open its tower; the game printed:" >&2
  cat "$work/game.log" >&2
  exit 1
fi
echo "clicked Slots/Slot0 in a real window and the match screen opened"
