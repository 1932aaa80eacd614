#!/usr/bin/env python3
"""Lists every #include of the core that climbs to a higher floor.

The floors are the table in ARCHITECTURE.md whose header reads
"| floor | folders | holds |": a number (or "above") and the folders on that
floor, each in backticks. A core file may include files of its own floor and
of the floors below. Files of the "above" row (windows, the real MIDI back
end, the executable) are not checked, and no core file may include them. A
bare folder name in the table ("ui/") names every folder of that name.
A core file whose folder is on no floor is reported too, so a new folder gets
its floor when it is made.

Usage: tools/check_floors.py [--root DIR] [--doc FILE]
Exits 1 with one line per finding, 0 with a one-line summary.
"""

import argparse
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
ABOVE = "above"


def read_floors(doc_path):
    """Returns [(prefix, floor)] where floor is an int or ABOVE; prefixes are
    repository paths ("src/params/") or "ui/" for every ui folder."""
    rows = []
    in_table = False
    with open(doc_path, encoding="utf-8") as doc:
        for line in doc:
            cells = [c.strip() for c in line.strip().strip("|").split("|")]
            if not line.lstrip().startswith("|"):
                if in_table:
                    break
                continue
            if cells[:2] == ["floor", "folders"]:
                in_table = True
                continue
            if not in_table or set(cells[0]) <= set("-: "):
                continue
            floor = cells[0]
            level = ABOVE if floor == ABOVE else int(floor)
            for name in re.findall(r"`([^`]+)`", cells[1]):
                rows.append((name, level))
    if not rows:
        raise SystemExit(f"{doc_path}: no floor table (| floor | folders | holds |)")
    return rows


def floor_of(path, floors):
    """The floor of a repository path, or None when no row names it. A name
    with a slash inside names that folder or file; a bare folder name ("ui/")
    names every folder of that name. The longest match wins, and a bare
    folder name wins over them all."""
    parts = path.split("/")[:-1]
    best = None
    for name, level in floors:
        if "/" not in name.rstrip("/"):
            if name.rstrip("/") in parts:
                return level
            continue
        if path == name or (name.endswith("/") and path.startswith(name)):
            if best is None or len(name) > len(best[0]):
                best = (name, level)
    return best[1] if best else None


def resolve(include, source, root):
    """The repository path an include names: beside the including file first,
    then from src/ (the core's include folder)."""
    here = os.path.normpath(os.path.join(os.path.dirname(source), include))
    if os.path.exists(os.path.join(root, here)):
        return here
    from_src = os.path.normpath(os.path.join("src", include))
    if os.path.exists(os.path.join(root, from_src)):
        return from_src
    return None


def check(root, doc):
    floors = read_floors(doc)
    findings = []
    files = 0
    for folder, dirs, names in os.walk(os.path.join(root, "src")):
        dirs.sort()
        for name in sorted(names):
            if not name.endswith((".h", ".cpp")):
                continue
            path = os.path.relpath(os.path.join(folder, name), root)
            level = floor_of(path, floors)
            if level == ABOVE:
                continue
            files += 1
            if level is None:
                findings.append(f"{path}: its folder is on no floor")
                continue
            with open(os.path.join(root, path), encoding="utf-8", errors="replace") as src:
                for number, line in enumerate(src, 1):
                    match = INCLUDE.match(line)
                    if not match:
                        continue
                    target = resolve(match.group(1), path, root)
                    if target is None:
                        continue
                    other = floor_of(target, floors)
                    if other is None:
                        other = "none"
                    if other == ABOVE or other == "none" or other > level:
                        findings.append(f"{path}:{number} includes {target} (floor {level} → floor {other})")
    return findings, files


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    here = os.path.dirname(os.path.abspath(__file__))
    parser.add_argument("--root", default=os.path.dirname(here))
    parser.add_argument("--doc", default=None)
    args = parser.parse_args()
    doc = args.doc or os.path.join(args.root, "ARCHITECTURE.md")
    findings, files = check(args.root, doc)
    for finding in findings:
        print(finding)
    if findings:
        print(f"{len(findings)} includes climb or stand on no floor ({files} core files read)", file=sys.stderr)
        return 1
    print(f"No include climbs: {files} core files stand on their floors.")
    return 0


if __name__ == "__main__":
    sys.exit(main())
