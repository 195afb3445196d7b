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

# The screen, with trailing blanks kept so that a prompt reads as the program wrote it.
screen() { tmux_ capture-pane -p -N -t test; }
# The last line with text on it, trailing blanks dropped: where the cursor waits.
last_line() { screen | sed 's/ *$//; /^$/d' | tail -n 1; }

fail() {
    echo "$1"
    echo "---- screen ----"
    screen
    exit 1
}

# Waits up to ten seconds for the text to be somewhere on the screen.
wait_for() {
    for _ in $(seq 100); do
        screen | grep -qF -- "$1" && return 0
        sleep 0.1
    done
    fail "not on the screen after 10 s: $1"
}

# Waits up to ten seconds for the last line to read exactly so.
wait_for_last_line() {
    for _ in $(seq 100); do
        [ "$(last_line)" = "$1" ] && return 0
        sleep 0.1
    done
    fail "the last line is not '$1' after 10 s"
}

# Types an answer as a person would: once the prompt PROMPT (as written, blanks included) is the
# last line, and with Enter only once the answer stands behind it.
answer() {
    wait_for_last_line "$(printf '%s' "$1" | sed 's/ *$//')"
    tmux_ send-keys -t test -l -- "$2"
    wait_for_last_line "$1$2"
    tmux_ send-keys -t test Enter
}

count_prompt=" How many nodes do you want in your graph(ex: 6)? "
edge_prompt="Enter 2 vertex IDs (an edge pair), each between 0 and 2 (separated by a space, then return): "
root_prompt="which vertex between 0 and 2(inclusive) would you like to study ?  (ex: 0)"
query_prompt="Which vertex would you like to test against 0,  between 0 and 2 (enter a space, then return): "

# A wide window, so that no prompt wraps; a plain shell with a prompt of its own.
tmux_ -f /dev/null new-session -d -s test -x 250 -y 60 \
    "env -i PATH=/usr/bin:/bin TERM=xterm PS1='shell> ' sh" || exit 1
answer "shell> " "$program"
answer "$count_prompt" "3"
answer "$edge_prompt" "0 1"
wait_for "1: 0, "
answer "$edge_prompt" "1 2"
wait_for "1: 0, 2, "
answer "$edge_prompt" "-1 -1"
answer "$root_prompt" "0"
answer "$query_prompt" "2"
wait_for "Vertex 2 is reached most directly from vertex 0 at a distance of 2."
answer "$query_prompt" "7"
wait_for "NO.  There is NO path from 0 to 7."
wait_for_last_line "${query_prompt% }"
tmux_ send-keys -t test C-d

# The program is gone and the shell is back, its prompt on the line after the last query prompt;
# the program's status was 0.
wait_for_last_line "shell>"
answer "shell> " 'echo "status=$?"'
wait_for_last_line "shell>"
lines=$(screen | sed 's/ *$//')
query_line=$(printf '%s\n' "$lines" | grep -nxF -- "${query_prompt% }" | tail -n 1 | cut -d: -f1)
[ -n "$query_line" ] || fail "no query prompt stands alone on its line"
after=$(printf '%s\n' "$lines" | sed -n "$((query_line + 1))p")
[ "$after" = 'shell> echo "status=$?"' ] ||
    fail "the shell's prompt is not on the line after the query prompt: '$after'"
printf '%s\n' "$lines" | grep -qx "status=0" || fail "the program did not end with status 0"
echo "terminal session passed"
