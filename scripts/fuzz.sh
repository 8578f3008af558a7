#!/usr/bin/env bash
# Builds every fuzz target (Clang, ZOLT_FUZZ=ON, with the sanitizers, in
# build-fuzz/) and runs each for a short fixed time, ZOLT_FUZZ_SECONDS (30
# unless set), on its corpus; the targets run side by side, one core each.
# What they find fails the run and is left in build-fuzz/findings/; new
# inputs go to a scratch folder, not the corpus.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${ZOLT_FUZZ_SECONDS:-30}
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DBUILD_TESTING=ON -DZOLT_FUZZ=ON \
  -DZOLT_SANITIZE=ON -DZOLT_WERROR=ON -DZOLT_DESKTOP=OFF -DZOLT_BENCH=OFF >/dev/null
cmake --build build-fuzz --target fuzzers
mkdir -p build-fuzz/findings
scratch=$(mktemp -d)
# A run cut short stops the targets it started.
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$scratch"' EXIT
names=() pids=()
for corpus in tests/fuzz/corpus/*/; do
  name=$(basename "$corpus")
  names+=("$name")
  mkdir "$scratch/$name"
  build-fuzz/tests/fuzz/"$name"_fuzz -max_total_time="$seconds" \
    -artifact_prefix=build-fuzz/findings/"$name"- "$scratch/$name" "$corpus" \
    >"$scratch/$name.log" 2>&1 &
  pids+=($!)
done
failed=0
for i in "${!names[@]}"; do
  name=${names[$i]} status=0
  wait "${pids[$i]}" || status=$?
  echo "fuzz: $name for $seconds s"
  tail -n 4 "$scratch/$name.log"
  [ $status -eq 0 ] || { echo "fuzz: $name failed (exit status $status)" >&2; failed=1; }
done
exit $failed
