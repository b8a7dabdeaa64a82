#!/bin/bash
# Checks that every include below src/ points down the layers of docs/architecture.md.
set -euo pipefail
cd "${1:-$(dirname "$0")/../src}"

# From the bottom up. Folders on one line may include each other.
layers='engine
foundation
core
platform/manager platform/bridge
ui/framework
world
ui/hud ui/panels ui/setup
platform/frontend platform/cloud
app'

grep -rnE '^\s*#\s*include\s*"' --include='*.h' --include='*.cpp' -- * | LAYERS=$layers awk -F '[:"]' '
    BEGIN {
        for (level = split(ENVIRON["LAYERS"], lines, "\n"); level > 0; level--)
            for (i = split(lines[level], folders, " "); i > 0; i--) levels[folders[i] "/"] = level
    }
    function levelOf(path, folder) {
        for (folder in levels) if (index(path, folder) == 1) return levels[folder]
        return 0
    }
    function allowed(from, to) {
        if (to ~ /\.\./) return 0
        if (from ~ /^desktop\//) return to ~ /^(desktop|engine)\//
        if (to ~ /^desktop\//) return from ~ /^app\//
        return levelOf(to) && levelOf(to) <= levelOf(from)
    }
    !allowed($1, $4) { print "src/" $1 ":" $2 ": may not include " $4; failed = 1 }
    END { exit failed }'
