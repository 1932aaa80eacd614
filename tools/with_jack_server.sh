#!/usr/bin/env bash
# Runs a command with JACK servers of its own on the dummy driver, so the MIDI
# tests can join real ports between processes on a machine without sound
# hardware. The servers get names of their own (JACK_DEFAULT_SERVER names the
# first), so runs side by side and a user's own server do not meet. They are
# stopped by their process ids when the command ends, whatever its result, and
# waited for, so that they leave JACK's registry. A start is retried for up to
# 30 s on a busy machine. When some servers start and others do not, the JACK
# tests run on the ones that did (VX_JACK_SERVERS_UP names them); when none
# starts the command runs all the same, and the tests that need JACK report
# themselves skipped (or fail, with CI=true).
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

# A server killed without stopping leaves its entry in JACK's registry of
# servers, which holds eight; only a server started under the same name frees
# it. Each entry of a server of ours whose process is gone (an entry is the
# process id, then "jack-<uid>:<name>:") is started once and stopped as a user
# would, so that runs killed before never fill the registry.
free_dead_entries() {
    local registry=/dev/shm/jack-shm-registry name pid
    [ -r "$registry" ] && command -v python3 >/dev/null 2>&1 || return 0
    for name in $(python3 - "$registry" "$(id -u)" <<'EOF' 2>/dev/null
import os, re, struct, sys
data = open(sys.argv[1], "rb").read()
for m in re.finditer(rb"jack-" + sys.argv[2].encode() + rb":(vexaloom-[A-Za-z0-9_.-]+):\0", data):
    pid = struct.unpack_from("=i", data, m.start() - 4)[0] if m.start() >= 4 else 0
    if pid <= 0:
        continue
    try:
        os.kill(pid, 0)
    except ProcessLookupError:
        print(m.group(1).decode())
    except PermissionError:
        pass
EOF
    ); do
        jackd --name "$name" -d dummy -p 4096 >/dev/null 2>&1 &
        pid=$!
        for _ in $(seq 100); do
            kill -0 "$pid" 2>/dev/null || break
            [ "$(jack_wait --server "$name" --check 2>/dev/null)" = "running" ] && break
            sleep 0.1
        done
        kill "$pid" 2>/dev/null
        for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
        kill -9 "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
    done
}

# Starts server "$prefix$1" and waits until it answers, starting it again
# when it ends early, for up to 30 s; prints why not.
start_one() {
    local name="$prefix$1" log pid
    log="$(mktemp)"
    local deadline=$((SECONDS + 30))
    while [ "$SECONDS" -lt "$deadline" ]; do
        # Periods of 4096 frames (85 ms): a test machine busy with parallel builds
        # and tests stalls for tens of milliseconds at times, and a client that
        # misses its period loses that period's MIDI. The timing the tests check
        # (a 500 ms answer window) leaves room for a few periods.
        jackd --name "$name" -d dummy -p 4096 >"$log" 2>&1 &
        pid=$!
        jack_pids+=("$pid")
        while [ "$SECONDS" -lt "$deadline" ] && kill -0 "$pid" 2>/dev/null; do
            if [ "$(jack_wait --server "$name" --check 2>/dev/null)" = "running" ]; then
                rm -f "$log"
                return 0
            fi
            sleep 0.1
        done
        kill "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
        grep -q "Too many servers already active" "$log" && break
        sleep 1
    done
    echo "with_jack_server: the JACK server \"$name\" did not start:"
    sed 's/^/    /' "$log" | tail -5
    if grep -q "Too many servers already active" "$log"; then
        echo "with_jack_server: JACK's registry is full of servers that were killed without stopping."
        echo "    With no jackd running, remove its shared memory to clear it: rm -f /dev/shm/jack*"
    fi
    rm -f "$log"
    return 1
}

if ! command -v jackd >/dev/null 2>&1; then
    echo "with_jack_server: jackd is not installed; the JACK tests will be skipped"
else
    free_dead_entries
    up=()
    for i in $(seq "$count"); do start_one "$i" && up+=("$i"); done
    if [ "${#up[@]}" -gt 0 ]; then
        export JACK_DEFAULT_SERVER="${prefix}${up[0]}" VX_JACK_SERVER_PREFIX="$prefix" VX_JACK_SERVERS_UP="${up[*]}"
        if [ "${#up[@]}" -eq "$count" ]; then
            echo "with_jack_server: $count JACK servers \"${prefix}1\" .. \"$prefix$count\" run on the dummy driver"
        else
            echo "with_jack_server: only the JACK servers ${up[*]} of $count started;" \
                 "the JACK tests share them"
        fi
    else
        echo "with_jack_server: no JACK server started; the JACK tests will be skipped"
        stop_jack
    fi
fi

"$@"
