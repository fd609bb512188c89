#!/usr/bin/python3
"""The reference for the accessibility reads benchmark: the landing check's read made with
pyatspi, as a separate process on the same desktop.

    atspi_reference_read.py <pid> <reads>

Finds, in the application with process id <pid> (or a child of that process, as a
launcher script's), the focused object that holds the caret
(searching the whole tree of visible objects from the application, and inside a focused
object for a deeper focused one; an object whose text is only embedded objects is passed
over) and reads its character count, <reads> times, each read from scratch. Prints one
line: "median_ms <ms> length <characters>", or "error <why>" and exits with 1.
"""
import statistics
import sys
import time

import pyatspi

EMBEDDED = "\ufffc"


def parent_of(pid):
    try:
        with open("/proc/%d/stat" % pid) as stat:
            return int(stat.read().rsplit(")", 1)[1].split()[1])
    except (OSError, ValueError, IndexError):
        return None


def application(pid):
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        try:
            if app is None:
                continue
            app_pid = app.get_process_id()
            if app_pid == pid or parent_of(app_pid) == pid:
                return app
        except Exception:
            continue
    return None


def focused_text(root):
    found = None
    stack = [root]
    while stack:
        node = stack.pop()
        try:
            states = node.getState()
        except Exception:
            continue
        if not states.contains(pyatspi.STATE_VISIBLE) and node is not root:
            continue
        if states.contains(pyatspi.STATE_FOCUSED):
            try:
                text = node.queryText()
                count = text.characterCount
                if count == 0 or text.getText(0, min(count, 64)).strip(EMBEDDED):
                    found = count
            except NotImplementedError:
                pass
        try:
            stack.extend(child for child in node if child is not None)
        except Exception:
            continue
    return found


def main():
    pid, reads = int(sys.argv[1]), int(sys.argv[2])
    times = []
    length = None
    for _ in range(reads):
        start = time.monotonic()
        app = application(pid)
        length = focused_text(app) if app is not None else None
        times.append((time.monotonic() - start) * 1000.0)
        if length is None:
            print("error no focused text in the application")
            return 1
    print("median_ms %.2f length %d" % (statistics.median(times), length))
    return 0


if __name__ == "__main__":
    sys.exit(main())
