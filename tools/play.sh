#!/bin/bash
# Plays the real window from a shell: a display of its own (Xvfb), the game on it, screenshots, taps and keys.
#
#   tools/play.sh start [--display N] [--size WxH] [--data DIR] [--fresh] [--live] [-- GAME_OPTIONS...]
#   tools/play.sh shot [FILE]              a PNG of the screen; prints its name
#   tools/play.sh tap X Y                  a click at a pixel of the screenshot (from the top left)
#   tools/play.sh press X Y SECONDS        holds the button down there
#   tools/play.sh drag X1 Y1 X2 Y2 [SECONDS]
#   tools/play.sh key KEY [SECONDS]        presses a key (xdotool's names: w, a, Escape, Return), or holds it
#   tools/play.sh keys KEY... SECONDS      holds several keys at once (w d 1.5 walks diagonally)
#   tools/play.sh wait SECONDS
#   tools/play.sh log [LINES]              the end of the game's log file
#   tools/play.sh status | stop
#
# PLAY_DIR (default build/play) keeps the state of one session: its display, the data folder, the screenshots.
# Between two commands the game stands still, as if it were watched without a pause: each tap, press, drag, key and
# wait runs it for its own length and a moment after. `start --live` lets it run on between commands instead.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
state=${PLAY_DIR:-$top/build/play}

die() { echo "play: $*" >&2; exit 1; }
alive() { [[ -f $state/$1.pid ]] && kill -0 "$(cat "$state/$1.pid")" 2>/dev/null; }

# The moment a command runs the game on after its last input, for the game to take it in and draw what follows.
Settle=0.5
still() { [[ -f $state/still ]]; }
resume() {
    if still && alive game; then
        while [[ -f $state/halting ]]; do sleep 0.05; done
        kill -CONT "$(cat "$state/game.pid")"
    fi
}
halt() { if still && alive game; then sleep "$Settle"; kill -STOP "$(cat "$state/game.pid")"; fi; }
# running COMMAND...: the game runs while COMMAND does, then stands still again.
running() {
    resume
    "$@"
    halt
}
display() { [[ -f $state/display ]] || die "nothing runs: tools/play.sh start"; cat "$state/display"; }
on_display() { DISPLAY=:$(display) "$@"; }

free_display() {
    local n
    for ((n = 20; n < 200; ++n)); do
        [[ -e /tmp/.X$n-lock || -e /tmp/.X11-unix/X$n ]] || { echo "$n"; return; }
    done
    die "no free display between :20 and :199"
}

start() {
    local number="" size=1280x720 data="$state/data" fresh=0 live=0
    while (($#)); do
        case $1 in
            --live) live=1; shift ;;
            --display) number=${2#:}; shift 2 ;;
            --size) size=$2; shift 2 ;;
            --data) data=$2; shift 2 ;;
            --fresh) fresh=1; shift ;;
            --) shift; break ;;
            *) die "unknown option $1" ;;
        esac
    done
    [[ $size =~ ^[0-9]+x[0-9]+$ ]] || die "--size wants WxH"
    alive game && die "the game already runs on :$(display); tools/play.sh stop first"

    mkdir -p "$state/shots"
    "$top/tools/build.sh" release holdout >"$state/build.out" 2>&1 || { cat "$state/build.out"; die "the build failed"; }
    ((fresh)) && rm -rf "$data"
    mkdir -p "$data"

    [[ -n $number ]] || number=$(free_display)
    [[ -e /tmp/.X$number-lock ]] && die "display :$number is taken"
    Xvfb ":$number" -screen 0 "${size}x24" -nolisten tcp -noreset >"$state/xvfb.out" 2>&1 &
    echo $! >"$state/xvfb.pid"
    echo "$number" >"$state/display"
    echo "$size" >"$state/size"
    for _ in $(seq 50); do
        [[ -e /tmp/.X11-unix/X$number ]] && break
        sleep 0.1
    done
    [[ -e /tmp/.X11-unix/X$number ]] || { cat "$state/xvfb.out"; die "Xvfb did not start on :$number"; }

    # Under setsid, apart from the shell that starts it: when that shell leaves, a stopped group it leaves behind is sent
    # a hangup, which would end the game.
    DISPLAY=:$number SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy setsid \
        "$top/build/release/bin/holdout" --data-dir "$data" --size "$size" "$@" >"$state/game.out" 2>&1 &
    echo $! >"$state/game.pid"
    echo "$data" >"$state/data-dir"
    rm -f "$state/still" "$state/halting"
    if ((live)); then
        echo "the game runs on :$number at $size; data in $data"
    else
        # Long enough to open the window and show the first screen; a first start installs the content and may want a
        # wait more.
        touch "$state/still" "$state/halting"
        sleep 6
        # It stands still once this shell has left, for the reason above.
        setsid bash -c 'while kill -0 "$1" 2>/dev/null; do sleep 0.05; done; kill -STOP "$2"; rm -f "$3"' \
            halt $$ "$(cat "$state/game.pid")" "$state/halting" </dev/null >/dev/null 2>&1 &
        echo "the game runs on :$number at $size, standing still between commands; data in $data"
    fi
}

stop() {
    local what
    for what in game xvfb; do
        if alive "$what"; then
            [[ $what == game ]] && kill -CONT "$(cat "$state/$what.pid")"
            kill "$(cat "$state/$what.pid")"
            for _ in $(seq 30); do alive "$what" || break; sleep 0.1; done
            alive "$what" && kill -9 "$(cat "$state/$what.pid")"
        fi
        rm -f "$state/$what.pid"
    done
    rm -f "$state/display" "$state/still" "$state/halting"
}

shot() {
    local file=${1:-}
    if [[ -z $file ]]; then
        local n=1
        while [[ -e $state/shots/$(printf %03d $n).png ]]; do ((++n)); done
        file=$state/shots/$(printf %03d $n).png
    fi
    ffmpeg -loglevel error -y -f x11grab -video_size "$(cat "$state/size")" -i ":$(display)" -frames:v 1 "$file"
    echo "$file"
}

# A short pause between move, press and release, as a finger takes.
tap() { on_display xdotool mousemove "$1" "$2" sleep 0.05 mousedown 1 sleep 0.08 mouseup 1; }
press() { on_display xdotool mousemove "$1" "$2" sleep 0.05 mousedown 1 sleep "$3" mouseup 1; }
drag() {
    local seconds=${5:-0.5} steps=10 i
    on_display xdotool mousemove "$1" "$2" sleep 0.05 mousedown 1
    for ((i = 1; i <= steps; ++i)); do
        on_display xdotool mousemove $(($1 + ($3 - $1) * i / steps)) $(($2 + ($4 - $2) * i / steps)) \
            sleep "$(awk "BEGIN {print $seconds / $steps}")"
    done
    on_display xdotool mouseup 1
}
key() {
    if (($# > 1)); then on_display xdotool keydown "$1" sleep "$2" keyup "$1"; else on_display xdotool key "$1"; fi
}
keys() {
    (($# >= 2)) || die "keys KEY... SECONDS"
    local seconds=${*: -1} held=("${@:1:$#-1}") down=() up=() k
    for k in "${held[@]}"; do down+=(keydown "$k"); up+=(keyup "$k"); done
    on_display xdotool "${down[@]}" sleep "$seconds" "${up[@]}"
}

log() {
    local data
    data=$(cat "$state/data-dir" 2>/dev/null) || die "nothing was started"
    local file
    file=$(ls -t "$data"/Log/* 2>/dev/null | head -1 || true)
    if [[ -n $file ]]; then tail -n "${1:-40}" "$file"; else tail -n "${1:-40}" "$state/game.out"; fi
}

status() {
    if ! alive game; then
        echo "the game does not run"
    elif still; then
        echo "the game runs on :$(display) at $(cat "$state/size"), standing still between commands"
    else
        echo "the game runs on :$(display) at $(cat "$state/size")"
    fi
}

command=${1:-}
(($#)) && shift
case $command in
    start) start "$@" ;;
    stop) stop ;;
    shot) shot "$@" ;;
    tap) (($# == 2)) || die "tap X Y"; running tap "$@" ;;
    press) (($# == 3)) || die "press X Y SECONDS"; running press "$@" ;;
    drag) (($# >= 4)) || die "drag X1 Y1 X2 Y2 [SECONDS]"; running drag "$@" ;;
    key) (($# >= 1)) || die "key KEY [SECONDS]"; running key "$@" ;;
    keys) (($# >= 2)) || die "keys KEY... SECONDS"; running keys "$@" ;;
    wait) Settle=0 running sleep "${1:-1}" ;;
    log) log "$@" ;;
    status) status ;;
    *) sed -n '2,17s/^# \{0,1\}//p' "$0"; [[ -z $command ]] || exit 1 ;;
esac
