#!/usr/bin/env bash
# Every file and folder a document names must exist: each `code span` that
# looks like a path (it holds a slash or ends in a file extension) and each
# link target, taken from the repository root. Globs must match something.
# ARCHITECTURE.md also keeps within 16,000 characters.
# Usage: tools/check_doc_paths.sh [document...]   (default ARCHITECTURE.md)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
[ $# -gt 0 ] || set -- ARCHITECTURE.md

missing=0
checked=0
for doc in "$@"; do
    [ -f "$doc" ] || { echo "$doc: no such document" >&2; missing=1; continue; }
    while IFS= read -r name; do
        name="${name%%#*}"   # a link's anchor
        name="${name%:}"
        [ -n "$name" ] || continue
        checked=$((checked + 1))
        # shellcheck disable=SC2086  # globs are meant to expand
        if ! compgen -G "$name" >/dev/null; then
            echo "$doc names $name, which does not exist" >&2
            missing=1
        fi
    done < <(
        { grep -o '`[^`]*`' "$doc" | tr -d '`'; grep -o '](\([^)]*\))' "$doc" | sed 's/^](\(.*\))$/\1/'; } |
        grep -E '^[A-Za-z0-9_.*/-]+$' | grep -vE '^(https?:|mailto:)' |
        grep -E '/|\.(h|cpp|md|sh|py|txt|cmake)$|^\.[a-z-]+$|^(Makefile|CMakeLists\.txt)$' | sort -u
    )
done
# The map is read whole: it keeps within 16,000 characters.
if [ -f ARCHITECTURE.md ]; then
    chars=$(python3 -c 'import sys; print(len(open(sys.argv[1], encoding="utf-8").read()))' ARCHITECTURE.md)
    if [ "$chars" -gt 16000 ]; then
        echo "ARCHITECTURE.md holds $chars characters, past its 16,000" >&2
        missing=1
    fi
fi
[ $missing -eq 0 ] || exit 1
echo "All $checked paths named in $* exist."
