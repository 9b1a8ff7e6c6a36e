# shellcheck shell=bash
# What the scripts that drive the real window share: an X server of their own, the program under
# test started on it, its window found and clicked, and everything ended and removed at exit.
# Source it, check with need_commands, then call private_xvfb before anything else.

xvfb_pid=
program_pid=
program_log=
work=

# need_commands STATUS COMMAND...
# Ends the script with STATUS, naming the first command that is not installed.
need_commands() {
  local status=$1 command
  shift
  for command in "$@"; do
    command -v "$command" >/dev/null || { echo "$0: $command is missing" >&2; exit "$status"; }
  done
}

# Ends the program (asked first, so it can tidy up; killed when it does not end within a second,
# as when it asks a question nobody will answer), then the server, and removes $work.
# shellcheck disable=SC2317  # run by the EXIT trap
end_private_xvfb() {
  if [[ -n $program_pid ]] && kill -0 "$program_pid" 2>/dev/null; then
    kill -TERM "$program_pid" 2>/dev/null || true
    for _ in 1 2 3 4 5 6 7 8 9 10; do
      kill -0 "$program_pid" 2>/dev/null || break
      sleep 0.1
    done
    kill -KILL "$program_pid" 2>/dev/null || true
  fi
  if [[ -n $xvfb_pid ]]; then kill -TERM "$xvfb_pid" 2>/dev/null || true; fi
  wait 2>/dev/null || true
  if [[ -n $work ]]; then rm -rf "$work"; fi
}

# private_xvfb SCREEN [XVFB_OPTION...]
# Makes the scratch folder $work and starts Xvfb with one screen of SCREEN (WIDTHxHEIGHTxDEPTH).
# Xvfb picks a free display itself and names it once it accepts clients, so runs side by side
# never meet on one server; DISPLAY is exported then. The editor keeps its recovery copies in
# $work too: a run must neither offer the user's own copies nor leave its copies among them.
private_xvfb() {
  work=$(mktemp -d)
  program_log=$work/program.log
  export XDG_STATE_HOME=$work/state
  trap end_private_xvfb EXIT
  # -noreset: the server would otherwise reset, refusing clients for a while, each time the
  # last client leaves (as between the starts of one script).
  Xvfb -displayfd 3 -screen 0 "$1" -nolisten tcp -noreset "${@:2}" 3>"$work/display" >/dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 50); do
    [[ -s $work/display ]] && break
    kill -0 "$xvfb_pid" 2>/dev/null || { echo "$0: Xvfb did not start" >&2; exit 1; }
    sleep 0.1
  done
  [[ -s $work/display ]] || { echo "$0: Xvfb named no display" >&2; exit 1; }
  DISPLAY=:$(<"$work/display")
  export DISPLAY
}

# start_program COMMAND [ARGUMENT...]
# Starts the command in the background, its output in $program_log, and sets program_pid.
start_program() {
  "$@" >"$program_log" 2>&1 &
  program_pid=$!
}

# wait_for_window [WHEN]
# Sets window to the editor's window once it is mapped; after ten seconds without one, says so
# (WHEN tells in which run) with what the program wrote, and ends the script.
# shellcheck disable=SC2120  # only some callers name the run
wait_for_window() {
  window=$(timeout 10 xdotool search --sync --class '^bittiler$') || {
    echo "$0: no window appeared${1:+ $1}; the editor said:" >&2
    cat "$program_log" >&2
    exit 1
  }
  window=${window%%$'\n'*}
}

# start_editor COMMAND [ARGUMENT...]
# start_program and wait_for_window, then half a second for the first screen to be drawn.
start_editor() {
  start_program "$@"
  wait_for_window
  sleep 0.5
}

# click_now X Y
# A press of the left button at (X, Y) of the window and, a moment later, its release; returns
# as soon as the release is sent.
click_now() {
  xdotool mousemove --window "$window" "$1" "$2" mousedown 1
  sleep 0.06
  xdotool mouseup 1
}

# click X Y
# click_now, then the time for the editor to take the click.
click() {
  click_now "$1" "$2"
  sleep 0.06
}
