"""What a screen reader sees of a running program, through AT-SPI.

Shared by the end-to-end checks that read the accessibility tree and its
events. The program must run with QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 on the
same session bus as the check. Every wait is on a condition or an event, with
a time limit; none sleeps for a fixed time.
"""
import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402


class CheckFailed(Exception):
    pass


def fail(message):
    raise CheckFailed(message)


def step(message):
    print("ok: " + message, flush=True)


def role(obj):
    try:
        return obj.get_role_name()
    except GLib.Error:
        return "?"


def name(obj):
    try:
        return obj.get_name() or ""
    except GLib.Error:
        return ""


def description(obj):
    try:
        return obj.get_description() or ""
    except GLib.Error:
        return ""


def states(obj):
    try:
        return obj.get_state_set()
    except GLib.Error:
        return None


def has_state(obj, state):
    s = states(obj)
    return bool(s and s.contains(state))


def describe(obj):
    if obj is None:
        return "nothing"
    return '%s "%s"' % (role(obj), name(obj))


def children(obj):
    try:
        return [obj.get_child_at_index(i) for i in range(obj.get_child_count())]
    except GLib.Error:
        return []


def walk(obj, depth=0, limit=30):
    """The object and everything below it, depth first."""
    if obj is None or depth > limit:
        return
    yield obj
    for child in children(obj):
        yield from walk(child, depth + 1, limit)


def find(root, role_name=None, name_text=None, where=None):
    """The first object below root with the role and name given."""
    for obj in walk(root):
        if role_name is not None and role(obj) != role_name:
            continue
        if name_text is not None and name(obj) != name_text:
            continue
        if where is not None and not where(obj):
            continue
        return obj
    return None


def labels_of(obj):
    """The names of the objects that label obj."""
    found = []
    try:
        for relation in obj.get_relation_set():
            if relation.get_relation_type() == Atspi.RelationType.LABELLED_BY:
                for i in range(relation.get_n_targets()):
                    found.append(name(relation.get_target(i)))
    except GLib.Error:
        pass
    return found


def window_of(obj):
    while obj is not None:
        if role(obj) in ("frame", "window", "dialog"):
            return obj
        try:
            obj = obj.get_parent()
        except GLib.Error:
            return None
    return None


def run_until(condition, timeout):
    """Runs the main loop until condition() is true or the time is up."""
    end = time.monotonic() + timeout
    context = GLib.MainContext.default()
    while True:
        if condition():
            return True
        if time.monotonic() > end:
            return False
        # Wakes for any event, or at most every 50 ms to test the condition.
        GLib.timeout_add(50, lambda: False)
        context.iteration(True)


def wait_for_application(app_name, timeout=20):
    desktop = Atspi.get_desktop(0)
    found = []

    def present():
        for app in children(desktop):
            if name(app) == app_name:
                found.append(app)
                return True
        return False

    if not run_until(present, timeout):
        fail('no application "%s" on the accessibility bus' % app_name)
    return found[0]


def wait_for_object(root, timeout=10, **criteria):
    found = []

    def present():
        obj = find(root, **criteria)
        if obj is not None:
            found.append(obj)
        return obj is not None

    if not run_until(present, timeout):
        fail("no %s below %s" % (criteria, describe(root)))
    return found[0]


class Event:
    """An event as it was when it came, read at once: the object may change."""

    def __init__(self, event):
        self.type = event.type
        self.source = event.source
        self.detail1 = event.detail1
        self.detail2 = event.detail2
        self.role = role(event.source)
        self.name = name(event.source)
        self.description = description(event.source)
        self.parent_name = ""
        try:
            parent = event.source.get_parent()
            self.parent_name = name(parent) if parent is not None else ""
        except GLib.Error:
            pass

    def __repr__(self):
        return '%s(%d) on %s "%s" in "%s"' % (
            self.type, self.detail1, self.role, self.name, self.parent_name)


class Events:
    """Records the events of the types given as they come."""

    def __init__(self, *types):
        self.seen = []
        self.listener = Atspi.EventListener.new(self._record)
        self.types = types
        for t in types:
            self.listener.register(t)

    def _record(self, event):
        self.seen.append(Event(event))

    def clear(self):
        self.seen = []

    def close(self):
        for t in self.types:
            self.listener.deregister(t)

    def wait_for(self, predicate, what, timeout=10):
        """The first event, recorded or coming, that predicate accepts."""
        found = []

        def matched():
            for e in self.seen:
                if predicate(e):
                    found.append(e)
                    return True
            return False

        if not run_until(matched, timeout):
            fail("%s: no such event came; seen: %s" % (what, self.seen[-12:]))
        return found[0]


def focused(root):
    """The innermost object below root that has the keyboard focus."""
    found = None
    for obj in walk(root):
        if has_state(obj, Atspi.StateType.FOCUSED):
            found = obj
    return found


def key(*keys):
    """Types keys as a user does, to whatever window is active."""
    subprocess.run(["xdotool", "key", *keys], check=True)


def main(check):
    """Runs check(), printing a failure and exiting non-zero on one."""
    try:
        check()
    except CheckFailed as failure:
        print("FAIL: %s" % failure, file=sys.stderr, flush=True)
        sys.exit(1)
