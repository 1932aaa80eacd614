#!/usr/bin/env bash
# Formats every C++ file of the project with clang-format and the root
# .clang-format; with --check changes nothing and fails, naming the files,
# when any file is not formatted. Files under resources/ and build
# folders are not the project's C++ and are left alone.
set -euo pipefail
cd "$(dirname "$0")/.."

check=0
if [ "${1:-}" = "--check" ]; then check=1; shift; fi

if ! command -v clang-format >/dev/null 2>&1; then
    echo "clang-format not found: run 'make deps' (Debian package clang-format)" >&2
    exit 1
fi

# The tracked files and new ones not ignored; outside a git checkout, the
# source folders as they are.
list_files() {
    if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
        git ls-files --cached --others --exclude-standard -- '*.cpp' '*.h' | sort -u |
            while IFS= read -r f; do if [ -f "$f" ]; then echo "$f"; fi; done
    else
        find src tests fuzz bench -name '*.cpp' -o -name '*.h' 2>/dev/null | sort
    fi
}
mapfile -t files < <(list_files | grep -vE '^(build|resources|third_party)/' || true)
[ ${#files[@]} -gt 0 ] || { echo "no C++ files found" >&2; exit 1; }

if [ $check -eq 0 ]; then
    printf '%s\0' "${files[@]}" | xargs -0 -n 50 -P "$(nproc 2>/dev/null || echo 2)" clang-format -i --style=file
    echo "Formatted ${#files[@]} files."
    exit 0
fi

# clang-format names each place a file would change; every worker writes
# its own report, so the names never interleave.
reports=$(mktemp -d)
trap 'rm -rf "$reports"' EXIT
if ! printf '%s\0' "${files[@]}" |
    xargs -0 -n 20 -P "$(nproc 2>/dev/null || echo 2)" sh -c \
        'clang-format --style=file --dry-run "$@" >"$0/$$" 2>&1' "$reports"; then
    cat "$reports"/* >&2
    echo "clang-format failed" >&2
    exit 1
fi
mapfile -t unformatted < <(cat "$reports"/* |
    sed -n 's/^\(.*\):[0-9]*:[0-9]*: warning: code should be clang-formatted.*/\1/p' | sort -u)
# Anything else clang-format said is a fault of the check, never a pass.
if [ ${#unformatted[@]} -eq 0 ] && [ -n "$(cat "$reports"/*)" ]; then
    cat "$reports"/* >&2
    echo "clang-format reported something the check does not understand" >&2
    exit 1
fi
if [ ${#unformatted[@]} -gt 0 ]; then
    echo "Not formatted as .clang-format asks (${#unformatted[@]} of ${#files[@]} C++ files):" >&2
    printf '  %s\n' "${unformatted[@]}" >&2
    echo "Run 'make format' and commit the result." >&2
    exit 1
fi
echo "Format check: all ${#files[@]} C++ files are formatted."
