#!/usr/bin/env bash
# run-tmux.sh PROGRAM
# A session as a person has it at a real terminal: the program runs in a shell inside tmux, and
# each answer is typed only once the prompt that asks for it is on the screen. Ctrl-D at the
# query prompt must end the program with status 0 and leave the shell's prompt on a new line.
set -u
program=$1
work=$(mktemp -d)
socket=$work/tmux.sock
tmux_() { tmux -S "$socket" "$@"; }
cleanup() {
    tmux_ kill-server 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

screen() { tmux_ capture-pane -p -N -t test; }

# Waits up to ten seconds for the text to be on the screen.
wait_for() {
    for _ in $(seq 100); do
        if screen | grep -qF -- "$1"; then
            return 0
        fi
        sleep 0.1
    done
    echo "not on the screen after 10 s: $1"
    echo "---- screen ----"
    screen
    exit 1
}

type_line() {
    tmux_ send-keys -t test -l -- "$1"
    tmux_ send-keys -t test Enter
}

# A wide window, so that no prompt wraps; a plain shell with a prompt of its own.
tmux_ -f /dev/null new-session -d -s test -x 250 -y 60 "env -i PATH=/usr/bin:/bin TERM=xterm PS1='shell> ' sh" || exit 1
wait_for "shell> "
type_line "$program"

wait_for "How many nodes do you want in your graph(ex: 6)? "
type_line "3"
wait_for "(separated by a space, then return): "
type_line "0 1"
wait_for "1: 0, "
type_line "1 2"
wait_for "1: 0, 2, "
type_line "-1 -1"
wait_for "would you like to study ?  (ex: 0)"
type_line "0"
wait_for "(enter a space, then return): "
type_line "2"
wait_for "Vertex 2 is reached most directly from vertex 0 at a distance of 2."
type_line "7"
wait_for "NO.  There is NO path from 0 to 7."
tmux_ send-keys -t test C-d

# The program is gone and the shell is back: its prompt starts the line after the last query
# prompt, and the program's status was 0.
wait_for "shell> "
type_line 'echo "status=$?"'
wait_for "status="
lines=$(screen)
last_query=$(printf '%s\n' "$lines" | grep -nF "(enter a space, then return): " | tail -n 1 | cut -d: -f1)
after=$(printf '%s\n' "$lines" | sed -n "$((last_query + 1))p")
if [ "$(printf '%s\n' "$lines" | sed -n "${last_query}p")" != "Which vertex would you like to test against 0,  between 0 and 2 (enter a space, then return): " ]; then
    echo "the last query prompt is not alone on its line"
    printf '%s\n' "$lines"
    exit 1
fi
case "$after" in
    "shell> echo \"status=\$?\"") ;;
    *)
        echo "the shell's prompt is not on the line after the query prompt: '$after'"
        printf '%s\n' "$lines"
        exit 1
        ;;
esac
if ! printf '%s\n' "$lines" | grep -qx "status=0"; then
    echo "the program did not end with status 0"
    printf '%s\n' "$lines"
    exit 1
fi
printf "%s\n" "$lines" | sed "/^ *$/d" | tail -n 8
echo "terminal session passed"
