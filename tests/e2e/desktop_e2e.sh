#!/usr/bin/env bash
# End to end on the desktop: the real escape1 binary in a real X window (Xvfb), clicked with xdotool
# as a player would. From a fresh save, the title's "start" button leads to the outline screen; the
# game's own state (--state-file) and two F12 screenshots (title, outline) say it got there. The
# screenshots go to $XDG_DATA_HOME/escape1/screenshots/, whose path the game prints; Ctrl+Q quits.
#
# usage: desktop_e2e.sh [ESCAPE1_BINARY]   (default: $ESCAPE1_BIN, else build/debug/src/escape1)
# Exit status: 0 passed, 1 failed, 77 skipped (no binary, Xvfb, xdotool or python3).
# E2E_KEEP=DIR keeps the screenshots, the state and the game's output there.
set -uo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
repo="$(cd "$here/../.." && pwd)"
binary="${1:-${ESCAPE1_BIN:-$repo/build/debug/src/escape1}}"
timeout_s="${E2E_TIMEOUT:-20}"

skip() { echo "desktop_e2e: SKIPPED: $*"; exit 77; }
fail() {
    echo "desktop_e2e: FAILED: $*"
    [ -s "$work/game.log" ] && { echo "--- game output:"; tail -n 40 "$work/game.log"; }
    [ -s "$work/state.json" ] && { echo "--- last state:"; cat "$work/state.json"; echo; }
    exit 1
}

[ -x "$binary" ] || skip "no game binary at $binary"
for tool in Xvfb xdotool python3; do
    command -v "$tool" >/dev/null || skip "$tool is not installed"
done

work="$(mktemp -d "${TMPDIR:-/tmp}/escape1-e2e-XXXXXX")"
xvfb_pid="" game_pid=""
cleanup() {
    if [ -n "${E2E_KEEP:-}" ]; then
        mkdir -p "$E2E_KEEP" && cp "$work"/*.png "$work"/*.json "$work"/*.log "$E2E_KEEP"/ 2>/dev/null
    fi
    [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null && wait "$game_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM

# Runs "$@" until it succeeds, for at most $1 seconds (the rest are the command).
retry() {
    local limit=$1
    shift
    local end=$((SECONDS + limit))
    until "$@"; do
        [ "$SECONDS" -ge "$end" ] && return 1
        kill -0 "$game_pid" 2>/dev/null || return 1
        sleep 0.1
    done
}

# A field of the game's state file (read whole: the game replaces it at once).
state_field() {
    python3 - "$work/state.json" "$1" <<'PY' 2>/dev/null
import json, sys
try:
    value = json.load(open(sys.argv[1]))
    for part in sys.argv[2].split("."):
        value = value[int(part)] if isinstance(value, list) else value.get(part)
    print(value if isinstance(value, str) else json.dumps(value))
except Exception:
    print("")
PY
}
scene_is() { [ "$(state_field scene)" = "$1" ]; }
# Whether scene $1 runs with no fade in progress, so that touches reach it.
settled_in() { scene_is "$1" && [ "$(state_field changing)" = false ]; }

# F12 writes "escape1-<time>.png" into the screenshots folder beside the save and prints its path;
# waits for a new one, checks the printed path and names it $1.
shots="$work/data/escape1/screenshots"
screenshot() {
    local before count newest
    before=$(ls "$shots"/escape1-*.png 2>/dev/null | wc -l)
    xdotool key --window "$window" F12
    new_shot() { count=$(ls "$shots"/escape1-*.png 2>/dev/null | wc -l); [ "$count" -gt "$before" ]; }
    retry 5 new_shot || fail "F12 wrote no screenshot into $shots ($1)"
    newest="$(ls -t "$shots"/escape1-*.png | head -n 1)"
    # The path is printed once the file is whole.
    retry 5 grep -qF "screenshot written to $newest" "$work/game.log" || fail "the screenshot's path $newest was not printed"
    mv "$newest" "$work/$1.png"
}

# --- an X display of our own: Xvfb picks a free number and tells it
mkfifo "$work/displayfd"
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$work/displayfd" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
read -r -t 10 display_number <"$work/displayfd" || skip "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=":$display_number"

# --- the game, from a fresh save, silent
cd "$work"
XDG_DATA_HOME="$work/data" SDL_AUDIODRIVER=dummy "$binary" --width 854 --height 480 --save "$work/save.db" --assets "$repo/assets" \
    --state-file "$work/state.json" >"$work/game.log" 2>&1 &
game_pid=$!

window=""
find_window() { window=$(xdotool search --onlyvisible --name '^escape1' 2>/dev/null | head -n 1); [ -n "$window" ]; }
retry "$timeout_s" find_window || fail "no escape1 window appeared"
retry "$timeout_s" settled_in EscapeTitleScene || fail "the title screen was not reached (scene: $(state_field scene))"

eval "$(xdotool getwindowgeometry --shell "$window")"  # WIDTH, HEIGHT
[ "$WIDTH" = 854 ] && [ "$HEIGHT" = 480 ] || fail "window is ${WIDTH}x${HEIGHT}, expected 854x480"
screenshot title

# --- the title's "start" button: (0.84 W, 0.37 H) from the bottom left
x=$(python3 -c "print(round(0.84 * $WIDTH))")
y=$(python3 -c "print(round((1 - 0.37) * $HEIGHT))")
xdotool mousemove --window "$window" "$x" "$y" click 1
retry "$timeout_s" settled_in Escape1OutlineScene || fail "clicking start at ($x, $y) did not lead to the outline (scene: $(state_field scene))"
screenshot outline

# --- the screenshots: the whole window, drawn, and not the same picture twice
probe() { python3 "$here/png_probe.py" "$work/$1.png" "$x" "$y"; }
title_info=$(probe title) || fail "title screenshot unreadable"
outline_info=$(probe outline) || fail "outline screenshot unreadable"
check() {
    python3 - "$title_info" "$outline_info" <<'PY'
import json, sys
title, outline = json.loads(sys.argv[1]), json.loads(sys.argv[2])
problems = []
for name, shot in (("title", title), ("outline", outline)):
    if (shot["width"], shot["height"]) != (854, 480):
        problems.append(f"{name} screenshot is {shot['width']}x{shot['height']}, expected 854x480")
    if shot["colours"] < 2:
        problems.append(f"{name} screenshot is one flat colour: nothing was drawn")
if title["at"] == outline["at"] and title["colours"] == outline["colours"]:
    problems.append("the outline screenshot looks like the title's")
print("; ".join(problems))
sys.exit(1 if problems else 0)
PY
}
problems=$(check) || fail "$problems"

# Waits for the game to end after $1 (how it was asked to), which must be with status 0 and a save.
quit_cleanly() {
    local quit_by=$((SECONDS + 10)) status
    while kill -0 "$game_pid" 2>/dev/null; do
        [ "$SECONDS" -ge "$quit_by" ] && fail "the game did not quit within 10 s of $1"
        sleep 0.1
    done
    wait "$game_pid"
    status=$?
    game_pid=""
    [ "$status" -eq 0 ] || fail "the game quit with status $status after $1"
    [ -s "$work/save.db" ] || fail "no save store at $work/save.db after $1"
}

# --- a clean quit: Ctrl+Q
xdotool key --window "$window" ctrl+q
quit_cleanly "Ctrl+Q"

# --- again on the same save, quit by the same event as closing the window
rm -f "$work/state.json"
XDG_DATA_HOME="$work/data" SDL_AUDIODRIVER=dummy "$binary" --save "$work/save.db" --assets "$repo/assets" \
    --state-file "$work/state.json" >>"$work/game.log" 2>&1 &
game_pid=$!
retry "$timeout_s" scene_is EscapeTitleScene || fail "the second run did not reach the title (scene: $(state_field scene))"
kill -TERM "$game_pid"
quit_cleanly "SIGTERM"

# --- the window's place is kept from run to run, and F11 fills the screen with the drawing at the
# window's real size, though no window manager carries the switch out here
start_game() {
    rm -f "$work/state.json"
    XDG_DATA_HOME="$work/data" SDL_AUDIODRIVER=dummy "$binary" --save "$work/save.db" --assets "$repo/assets" \
        --state-file "$work/state.json" >>"$work/game.log" 2>&1 &
    game_pid=$!
    retry "$timeout_s" find_window || fail "no escape1 window appeared ($1)"
    retry "$timeout_s" scene_is EscapeTitleScene || fail "the title was not reached ($1)"
}
geometry_is() {
    eval "$(xdotool getwindowgeometry --shell "$window")"
    [ "$X $Y $WIDTH $HEIGHT" = "$1" ]
}
start_game "to move the window"
xdotool windowmove "$window" 40 30 windowsize "$window" 700 420
retry "$timeout_s" geometry_is "40 30 700 420" || fail "the window did not move to 40,30 at 700x420 (it is at $X,$Y, ${WIDTH}x$HEIGHT)"
sleep 0.3  # the game hears the new size
xdotool key --window "$window" ctrl+q
quit_cleanly "Ctrl+Q after moving the window"
start_game "in the place kept"
retry "$timeout_s" geometry_is "40 30 700 420" || fail "the window opened at $X,$Y, ${WIDTH}x$HEIGHT, not where the last run closed"
xdotool key --window "$window" F11
retry "$timeout_s" geometry_is "0 0 1280 800" || fail "F11 left the window at $X,$Y, ${WIDTH}x$HEIGHT, not filling the 1280x800 screen"
sleep 0.3
screenshot fullscreen
fullscreen_info=$(python3 "$here/png_probe.py" "$work/fullscreen.png" 640 400) || fail "fullscreen screenshot unreadable"
python3 -c 'import json,sys; s=json.loads(sys.argv[1]); sys.exit(0 if (s["width"], s["height"]) == (1280, 800) and s["colours"] > 1 else 1)' \
    "$fullscreen_info" || fail "in fullscreen the game draws $fullscreen_info, not the whole 1280x800 window"
xdotool key --window "$window" F11
retry "$timeout_s" geometry_is "40 30 700 420" || fail "F11 again left the window at $X,$Y, ${WIDTH}x$HEIGHT, not back in its place"
# Escape closes the settings opened from the title, and then, with nothing open, leaves the title as it is.
overlays_are() { [ "$(state_field overlays)" = "$1" ]; }
xdotool mousemove --window "$window" "$(python3 -c "print(round(0.92 * 700))")" "$(python3 -c "print(round(0.08 * 420))")" click 1
retry "$timeout_s" overlays_are '["SettingsLayer"]' || fail "a click on the title's settings button opened $(state_field overlays)"
xdotool key --window "$window" Escape
retry "$timeout_s" overlays_are '[]' || fail "Escape left $(state_field overlays) open"
xdotool key --window "$window" Escape
sleep 0.3
scene_is EscapeTitleScene && overlays_are '[]' || fail "Escape with nothing open changed the title: $(state_field scene) $(state_field overlays)"
xdotool key --window "$window" ctrl+q
quit_cleanly "Ctrl+Q after fullscreen"
"$binary" --version | grep -qE '^escape1 [0-9]+\.[0-9]+\.[0-9]+$' || fail "--version printed \"$("$binary" --version)\""

echo "desktop_e2e: passed (title -> start -> Escape1OutlineScene)"
