#!/usr/bin/env bash
# Renders every music and effect file of assets/sound/ from its source in sound/ (installing the
# renderer's tools when missing). Arguments go to tools/render_sounds.py (--only NAME..., --keep DIR).
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh --assets
exec python3 tools/render_sounds.py "$@"
