#!/bin/bash
# Builds, then prints every figure of docs/performance.md: tools/benchmarks.sh [REGEX]
# Each benchmark gets a process of its own, so that none finds what another has loaded.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/build.sh release holdout holdout-bench >&2

bench=build/release/bin/holdout-bench
echo "name, wall time, processor time, rounds, other figures"
for name in $($bench --benchmark_list_tests --benchmark_filter="${1:-.}"); do
    $bench --benchmark_filter="^$name\$" 2>&1 | grep -F -e "$name" -e 'what()' | sed -E 's#/(iterations:[0-9]+|[a-z]+_time)##g'
done
