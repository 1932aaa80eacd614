#!/usr/bin/env bash
# Runs a command with a JACK server of its own on the dummy driver, so the MIDI
# tests can join real ports between processes on a machine without sound
# hardware. The server gets a name of its own (JACK_DEFAULT_SERVER), so runs
# side by side and a user's own server do not meet. It is stopped by its
# process id when the command ends, whatever the command's result. When no
# server can be started the command runs all the same; the tests that need
# JACK then report themselves skipped.
set -u

name="vexaloom-test-$$"
jack_pid=""
jack_log="$(mktemp)"

stop_jack() {
    if [ -n "$jack_pid" ] && kill -0 "$jack_pid" 2>/dev/null; then
        kill "$jack_pid" 2>/dev/null
        for _ in $(seq 50); do kill -0 "$jack_pid" 2>/dev/null || break; sleep 0.1; done
        kill -9 "$jack_pid" 2>/dev/null
        wait "$jack_pid" 2>/dev/null
    fi
    jack_pid=""
    rm -f "$jack_log"
}
trap stop_jack EXIT
trap 'exit 130' INT TERM

if ! command -v jackd >/dev/null 2>&1; then
    echo "with_jack_server: jackd is not installed; the JACK tests will be skipped"
else
    # Periods of 4096 frames (85 ms): a test machine busy with parallel builds
    # and tests stalls for tens of milliseconds at times, and a client that
    # misses its period loses that period's MIDI. The timing the tests check
    # (a 500 ms answer window) leaves room for a few periods.
    jackd --name "$name" -d dummy -p 4096 >"$jack_log" 2>&1 &
    jack_pid=$!
    export JACK_DEFAULT_SERVER="$name"
    up=""
    # Up to 10 s for the server to answer; it usually takes about one.
    for _ in $(seq 100); do
        kill -0 "$jack_pid" 2>/dev/null || break
        if [ "$(jack_wait --server "$name" --check 2>/dev/null)" = "running" ]; then up=1; break; fi
        sleep 0.1
    done
    if [ -n "$up" ]; then
        echo "with_jack_server: JACK server \"$name\" runs on the dummy driver (pid $jack_pid)"
    else
        echo "with_jack_server: the JACK server did not start; the JACK tests will be skipped:"
        sed 's/^/    /' "$jack_log" | tail -5
        stop_jack
    fi
fi

"$@"
