#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it. A first build here
# leaves out the tests (and needs none of their libraries); a build folder
# that check.sh has configured keeps its settings.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
scripts/native-build.sh zolt
exec build/zolt "$@"
