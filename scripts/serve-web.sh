#!/usr/bin/env bash
# Builds the browser version and serves it on http://127.0.0.1:PORT/ (8000
# unless PORT is given). Any static web server can serve build-web/site.
set -euo pipefail
cd "$(dirname "$0")/.."
port=${1:-8000}
scripts/build-web.sh
echo "Zolt: http://127.0.0.1:$port/"
exec python3 -m http.server --bind 127.0.0.1 --directory build-web/site "$port"
