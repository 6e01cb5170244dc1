"""Listens to the running programs as a screen reader does, until killed.

Orca registers event listeners and one keystroke listener on every key and
every modifier combination, for presses and releases, synchronous and allowed
to consume the key. While any listener is registered, Qt's bridge holds back
each key the user presses until the registry has asked the keystroke listeners
about it, and only then hands the key on. This listener consumes nothing.
Prints "READY" once it listens.
"""
import pyatspi
from gi.repository import GLib


def on_key(event):
    kind = "pressed" if event.type == pyatspi.KEY_PRESSED_EVENT else "released"
    print("%s %d" % (kind, event.hw_code), flush=True)
    return False


def on_event(event):
    pass


pyatspi.Registry.registerEventListener(on_event, "focus:", "object:state-changed")
pyatspi.Registry.registerKeystrokeListener(
    on_key, mask=list(range(256)), kind=(pyatspi.KEY_PRESSED_EVENT, pyatspi.KEY_RELEASED_EVENT),
    synchronous=True, preemptive=True)


def ready():
    print("READY", flush=True)
    return False


GLib.idle_add(ready)
pyatspi.Registry.start()
