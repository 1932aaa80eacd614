#!/usr/bin/env bash
# Runs a command with JACK servers of its own on the dummy driver, so the MIDI
# tests can join real ports between processes on a machine without sound
# hardware. The servers get names of their own (JACK_DEFAULT_SERVER names the
# first), so runs side by side and a user's own server do not meet. They are
# stopped by their process ids when the command ends, whatever its result. When no
# server can be started the command runs all the same; the tests that need
# JACK then report themselves skipped.
set -u

# As many servers as tests/CMakeLists.txt hands out (VX_JACK_SERVERS there):
# ctest gives each JACK test one of them by number.
count="${VX_JACK_SERVERS:-3}"
prefix="vexaloom-test-$$-"
jack_pids=()

stop_jack() {
    for pid in "${jack_pids[@]}"; do kill "$pid" 2>/dev/null; done
    for pid in "${jack_pids[@]}"; do
        for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
        kill -9 "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
    done
    jack_pids=()
}
trap stop_jack EXIT
trap 'exit 130' INT TERM

# Starts server "$prefix$1" and waits until it answers; prints why not.
start_one() {
    local name="$prefix$1" log
    log="$(mktemp)"
    # Periods of 4096 frames (85 ms): a test machine busy with parallel builds
    # and tests stalls for tens of milliseconds at times, and a client that
    # misses its period loses that period's MIDI. The timing the tests check
    # (a 500 ms answer window) leaves room for a few periods.
    jackd --name "$name" -d dummy -p 4096 >"$log" 2>&1 &
    local pid=$!
    jack_pids+=("$pid")
    # Up to 10 s for the server to answer; it usually takes about one.
    for _ in $(seq 100); do
        kill -0 "$pid" 2>/dev/null || break
        if [ "$(jack_wait --server "$name" --check 2>/dev/null)" = "running" ]; then
            rm -f "$log"
            return 0
        fi
        sleep 0.1
    done
    echo "with_jack_server: the JACK server \"$name\" did not start:"
    sed 's/^/    /' "$log" | tail -5
    rm -f "$log"
    return 1
}

if ! command -v jackd >/dev/null 2>&1; then
    echo "with_jack_server: jackd is not installed; the JACK tests will be skipped"
else
    up=1
    for i in $(seq "$count"); do start_one "$i" || { up=""; break; }; done
    if [ -n "$up" ]; then
        export JACK_DEFAULT_SERVER="${prefix}1" VX_JACK_SERVER_PREFIX="$prefix"
        echo "with_jack_server: $count JACK servers \"${prefix}1\" .. \"$prefix$count\" run on the dummy driver"
    else
        echo "with_jack_server: the JACK tests will be skipped"
        stop_jack
    fi
fi

"$@"
