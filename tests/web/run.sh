#!/usr/bin/env bash
# The page's tests in headless Chromium.
#
# usage: tests/web/run.sh prepare        brings the browser build up to date (tools/web.sh build) and
#                                        the tests' node packages (npm ci, from package-lock.json)
#        tests/web/run.sh FILE.test.js   runs one test file (node --test); ESCAPE1_BINARY names the
#                                        desktop escape1, whose screenshots shots.test.js compares with
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
[ $# -eq 1 ] || { echo "usage: tests/web/run.sh prepare | FILE.test.js" >&2; exit 2; }
cd "$here"
if [ "$1" != prepare ]; then
  exec node --test "$1"
fi
# The build's own output would drown the tests': it is shown only when the build fails.
if ! log="$("$root/tools/web.sh" build 2>&1)"; then
  echo "$log" >&2
  echo "tests/web: the browser build failed (above)" >&2
  exit 1
fi
if [ ! -d node_modules/playwright-core ] || [ package-lock.json -nt node_modules/.package-lock.json ]; then
  npm ci --no-audit --no-fund --loglevel=error
fi
