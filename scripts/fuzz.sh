#!/usr/bin/env bash
# Builds every fuzz target (Clang, ZOLT_FUZZ=ON, with the sanitizers, in
# build-fuzz/) and runs each for a short fixed time, ZOLT_FUZZ_SECONDS (30
# unless set), on its corpus. What it finds fails the run and is left in
# build-fuzz/findings/; new inputs go to a scratch folder, not the corpus.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${ZOLT_FUZZ_SECONDS:-30}
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DBUILD_TESTING=ON -DZOLT_FUZZ=ON \
  -DZOLT_SANITIZE=ON -DZOLT_WERROR=ON -DZOLT_DESKTOP=OFF -DZOLT_BENCH=OFF >/dev/null
cmake --build build-fuzz --target fuzzers
mkdir -p build-fuzz/findings
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
for corpus in tests/fuzz/corpus/*/; do
  name=$(basename "$corpus")
  mkdir "$scratch/$name"
  echo "fuzz: $name for $seconds s"
  build-fuzz/tests/fuzz/"$name"_fuzz -max_total_time="$seconds" \
    -artifact_prefix=build-fuzz/findings/"$name"- "$scratch/$name" "$corpus" 2>&1 | tail -n 4
done
