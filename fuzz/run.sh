#!/bin/bash
# Builds one fuzz target and runs it: fuzz/run.sh NAME [SECONDS]. Its corpus and findings stay in build/fuzz/NAME.
set -euo pipefail
cd "$(dirname "$0")/.."
name=${1:?Usage: fuzz/run.sh NAME [SECONDS], for a fuzz/NAME_fuzz.cpp}

tools/build.sh release fixtures
MORE_PACKAGES=fuzz/packages.txt tools/build.sh fuzz "fuzz-$name"
exec "build/fuzz/bin/fuzz-$name" "build/fuzz/$name/corpus" -artifact_prefix="build/fuzz/$name/" \
    -max_total_time="${2:-180}" -timeout=10 -max_len=32768 -close_fd_mask=3 -print_funcs=0
