#!/usr/bin/env bash
# Fails, naming them, when tracked C++ files differ from what clang-format
# makes of them with the tree's .clang-format. clang-format -i FILE mends one.
set -euo pipefail
cd "$(dirname "$0")/.."

# One run over every file; each fault it reports starts "FILE:LINE:COLUMN: error".
report=$(git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror 2>&1) && exit 0
bad=$(grep -oE '^[^: ]+:[0-9]+:[0-9]+: error' <<<"$report" | cut -d: -f1 | sort -u | tr '\n' ' ')
if [ -z "$bad" ]; then
  echo "$report" >&2
  exit 1
fi
echo "check-format: not formatted as .clang-format says (mend with clang-format -i): ${bad% }" >&2
exit 1
