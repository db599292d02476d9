#!/usr/bin/env bash
# Plays the desktop game the way a person does: the README's play command in a
# real window on a virtual X display, fed mouse clicks and keys through XTEST,
# with screenshots of the whole display along the way.
#
# Needs (Debian): xvfb, xdotool and imagemagick (its `import`):
#     apt-get install xvfb xdotool imagemagick
# It is a tool to run by hand and is not part of scripts/test.sh.
#
# Usage: tools/desktop_play.sh COMMAND [ARGS]
#   start             a fresh user folder (earlier screenshots stay), a virtual display and
#                     scripts/play.sh on it
#   restart           as start, keeping the user folder (a later start of the same player)
#   stop              closes the game (as the window's close button does) and the display
#   click X Y         a tap at screen pixel (X, Y): origin top left of the 720x1280 phone screen
#   hold X Y SECONDS  a finger held down for SECONDS
#   drag X1 Y1 X2 Y2  a finger slid from one point to the other
#   key NAME [SECS]   an X key name (Up, Left, w, KP_7, Return...), held for SECS (default 0.3)
#   type TEXT         typed text
#   wheel up|down N   N steps of the mouse wheel (the window's pinch)
#   wait SECONDS      lets the game run
#   shot NAME         the display to SHOTS/NAME.png
#   burst NAME COUNT  COUNT shots one after another (NAME-1.png...), about 0.15 s apart:
#                     what lasts a moment, such as a damage number rising
#   run FILE          the commands of FILE, one a line (# starts a comment)
# The session lives in $QM_PLAY_DIR (default build/desktop-play): the game's log
# (game.log), the user folder (user/) and the screenshots (shots/).
set -euo pipefail
cd "$(dirname "$0")/.."
session="${QM_PLAY_DIR:-$PWD/build/desktop-play}"
screen_w=720
screen_h=1280

die() { echo "desktop_play: $*" >&2; exit 1; }

need_tools() {
    local missing=()
    for tool in Xvfb xdotool import; do command -v "$tool" >/dev/null || missing+=("$tool"); done
    [ ${#missing[@]} -eq 0 ] || die "missing ${missing[*]}: apt-get install xvfb xdotool imagemagick"
}

display() {
    [ -f "$session/display" ] || die "no session; run: $0 start"
    cat "$session/display"
}

game_alive() { [ -f "$session/game.pid" ] && kill -0 "$(cat "$session/game.pid")" 2>/dev/null; }

# The window's top-left corner and its scale against the phone screen, so the
# commands take phone-screen pixels whatever size the window came up at.
to_window() {
    local geometry x y w
    geometry=$(DISPLAY=$(display) xdotool getwindowgeometry --shell "$(cat "$session/window")")
    x=$(sed -n 's/^X=//p' <<<"$geometry")
    y=$(sed -n 's/^Y=//p' <<<"$geometry")
    w=$(sed -n 's/^WIDTH=//p' <<<"$geometry")
    awk -v px="$1" -v py="$2" -v x="$x" -v y="$y" -v w="$w" -v sw="$screen_w" \
        'BEGIN { s = w / sw; printf "%d %d\n", x + px * s, y + py * s }'
}

xdo() {
    game_alive || die "the game is not running (see $session/game.log)"
    DISPLAY=$(display) xdotool "$@"
}

cmd_start() {
    need_tools
    if [ -f "$session/display" ]; then cmd_stop || true; fi
    # Screenshots of earlier sessions stay; the player starts new.
    if [ "$1" = fresh ]; then rm -rf "$session/user"; fi
    mkdir -p "$session/user" "$session/shots"
    # The display picks its own free number and reports it on a pipe.
    exec {fd}<> <(:)
    Xvfb -displayfd "$fd" -screen 0 "${screen_w}x${screen_h}x24" -nolisten tcp >"$session/xvfb.log" 2>&1 &
    echo $! >"$session/xvfb.pid"
    local number=""
    read -r -t 10 number <&"$fd" || die "Xvfb did not start (see $session/xvfb.log)"
    exec {fd}<&-
    echo ":$number" >"$session/display"
    # The README's play command, as a new player on this machine: no saved
    # data, local-server mode unless config/deploy.json names a service.
    DISPLAY=":$number" QM_USER_DIR="$session/user" SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}" \
        setsid scripts/play.sh >"$session/game.log" 2>&1 &
    echo $! >"$session/game.pid"
    # The first start also builds the program: wait for the window, not for a time.
    local window=""
    for _ in $(seq 1 1200); do
        game_alive || die "the game ended before its window showed (see $session/game.log)"
        window=$(DISPLAY=":$number" xdotool search --name '^Quillmere$' 2>/dev/null | head -n 1 || true)
        [ -n "$window" ] && break
        sleep 1
    done
    [ -n "$window" ] || die "no game window after 20 minutes (see $session/game.log)"
    echo "$window" >"$session/window"
    echo "desktop_play: the game runs on display :$number; the session is in $session"
}

cmd_stop() {
    if game_alive; then
        # SDL turns a termination request into the window's quit event.
        kill -TERM "$(cat "$session/game.pid")" 2>/dev/null || true
        for _ in $(seq 1 50); do game_alive || break; sleep 0.1; done
    fi
    if [ -f "$session/xvfb.pid" ]; then kill "$(cat "$session/xvfb.pid")" 2>/dev/null || true; fi
    rm -f "$session/display" "$session/game.pid" "$session/xvfb.pid"
    tail -n 1 "$session/game.log" 2>/dev/null || true
}

cmd_click() {
    local at
    at=$(to_window "$1" "$2")
    # shellcheck disable=SC2086
    xdo mousemove $at click 1
}

cmd_hold() {
    local at
    at=$(to_window "$1" "$2")
    # shellcheck disable=SC2086
    xdo mousemove $at mousedown 1
    sleep "$3"
    xdo mouseup 1
}

cmd_drag() {
    local from to
    from=$(to_window "$1" "$2")
    to=$(to_window "$3" "$4")
    # shellcheck disable=SC2086
    xdo mousemove $from mousedown 1
    sleep 0.1
    # shellcheck disable=SC2086
    xdo mousemove $to
    sleep 0.1
    xdo mouseup 1
}

cmd_key() {
    xdo keydown "$1"
    sleep "${2:-0.3}"
    xdo keyup "$1"
}

cmd_type() { xdo type --delay 60 "$1"; }

cmd_wheel() {
    local button
    case "$1" in up) button=4 ;; down) button=5 ;; *) die "wheel up|down N" ;; esac
    xdo click --repeat "$2" --delay 50 "$button"
}

cmd_shot() {
    DISPLAY=$(display) import -window root "$session/shots/$1.png"
    echo "desktop_play: $session/shots/$1.png"
}

cmd_burst() {
    local display_name i
    display_name=$(display)
    for i in $(seq 1 "$2"); do
        DISPLAY=$display_name import -window root "$session/shots/$1-$i.png"
    done
    echo "desktop_play: $session/shots/$1-1.png .. $1-$2.png"
}

cmd_run() {
    [ -f "$1" ] || die "no command file $1"
    local line
    while IFS= read -r line || [ -n "$line" ]; do
        line="${line%%#*}"
        [ -n "${line// /}" ] || continue
        echo "> $line"
        eval "dispatch $line"
    done <"$1"
}

dispatch() {
    local command="${1:-}"
    shift || true
    case "$command" in
        start) cmd_start fresh ;;
        restart) cmd_start keep ;;
        stop) cmd_stop ;;
        click) [ $# -eq 2 ] || die "click X Y"; cmd_click "$@" ;;
        hold) [ $# -eq 3 ] || die "hold X Y SECONDS"; cmd_hold "$@" ;;
        drag) [ $# -eq 4 ] || die "drag X1 Y1 X2 Y2"; cmd_drag "$@" ;;
        key) [ $# -ge 1 ] || die "key NAME [SECONDS]"; cmd_key "$@" ;;
        type) [ $# -eq 1 ] || die "type TEXT"; cmd_type "$1" ;;
        wheel) [ $# -eq 2 ] || die "wheel up|down N"; cmd_wheel "$@" ;;
        wait) [ $# -eq 1 ] || die "wait SECONDS"; game_alive || die "the game is not running"; sleep "$1" ;;
        shot) [ $# -eq 1 ] || die "shot NAME"; cmd_shot "$1" ;;
        burst) [ $# -eq 2 ] || die "burst NAME COUNT"; cmd_burst "$@" ;;
        run) [ $# -eq 1 ] || die "run FILE"; cmd_run "$1" ;;
        *) sed -n '2,/^set -euo/p' "$0" | sed '$d' | sed 's/^# \{0,1\}//' >&2; exit 2 ;;
    esac
}

dispatch "$@"
