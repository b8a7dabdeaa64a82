#!/bin/bash
# Installs what is missing, builds and starts the game. Arguments go to the game: see ./run.sh --help.
set -euo pipefail
top=$(dirname "$0")

"$top/tools/build.sh" release holdout
exec "$top/build/release/bin/holdout" "$@"
