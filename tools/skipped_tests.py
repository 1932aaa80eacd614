#!/usr/bin/env python3
"""Prints one line naming every test the given reports call skipped, or
"no test skipped". A report is ctest's JUnit file (ctest --output-junit) or
a Google Test XML file (--gtest_output=xml); "name=path" labels the tests of
that report, as in "tsan=build/tsan/tsan-report.xml". A report that is
missing or unreadable is named on the line too, so a run never looks clean
because a report was not written."""
import sys
import xml.etree.ElementTree as ET


def skipped_in(path):
    root = ET.parse(path).getroot()
    names = []
    for case in root.iter("testcase"):
        if case.find("skipped") is None and case.get("status") not in ("disabled", "notrun") \
                and case.get("result") != "skipped":
            continue
        name = case.get("name")
        # Google Test names a case within its suite; ctest's names are whole.
        if case.get("result") is not None and case.get("classname"):
            name = case.get("classname") + "." + name
        names.append(name)
    return names


def main(args):
    if not args:
        print("usage: skipped_tests.py [label=]<report> ...", file=sys.stderr)
        return 2
    skipped, unread = [], []
    for arg in args:
        label, _, path = arg.rpartition("=")
        try:
            names = skipped_in(path)
        except (OSError, ET.ParseError) as e:
            unread.append(f"{path} ({e.strerror if isinstance(e, OSError) else e})")
            continue
        skipped += [f"{n} ({label})" if label else n for n in names]
    line = f"{len(skipped)} test(s) skipped: " + ", ".join(skipped) if skipped else "no test skipped"
    if unread:
        line += "; reports not read: " + ", ".join(unread)
    print(line)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
