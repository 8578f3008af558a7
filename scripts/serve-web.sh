#!/usr/bin/env bash
# Builds the browser version and serves it on http://127.0.0.1:PORT/ (8000
# unless PORT is given) with web/serve.mjs: precompressed files, caching
# headers and the page's content security policy. Any static web server can
# serve build-web/site.
set -euo pipefail
cd "$(dirname "$0")/.."
port=${1:-8000}
scripts/build-web.sh
exec node web/serve.mjs build-web/site "$port"
