#!/usr/bin/env bash
# Builds the game for the browser and serves the page on this machine.
#
# usage: tools/web.sh [build|serve] [PORT]
#   build  installs what is missing (tools/setup.sh web), then builds the page into build/web/site
#   serve  builds, then serves build/web/site at http://127.0.0.1:PORT/ (8080 unless given; the
#          default) until interrupted. The server answers only on 127.0.0.1.
set -euo pipefail
cd "$(dirname "$0")/.."
what="${1:-serve}"
port="${2:-8080}"
case "$what" in
  build | serve) ;;
  *)
    echo "usage: tools/web.sh [build|serve] [PORT]" >&2
    exit 2
    ;;
esac
tools/setup.sh web
# Emscripten's optimiser finds its node modules there; the preset sets it for its own steps too.
export NODE_PATH=/usr/share/nodejs
cmake --preset web >/dev/null
cmake --build --preset web -j"${ESCAPE1_JOBS:-4}"
[ "$what" = build ] && exit 0
echo "escape1: the page is at http://127.0.0.1:$port/ (Ctrl+C stops the server)"
exec python3 -m http.server "$port" --bind 127.0.0.1 --directory build/web/site
