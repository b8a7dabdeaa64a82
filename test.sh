#!/bin/bash
# Installs what is missing, builds everything and runs the tests. Arguments go to CTest: ./test.sh -R Bag
set -euo pipefail
cd "$(dirname "$0")"

tools/build.sh release
exec ctest --preset release --parallel "$(nproc)" "$@"
