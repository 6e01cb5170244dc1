# Prints, one line each, the focus and checked-state events a screen reader
# receives over AT-SPI, as "TYPE|ROLE|NAME|DETAIL|checked" (or "not checked"),
# after a line "READY" once it listens. Runs until killed.
import sys

import pyatspi
from gi.repository import GLib


def on_event(event):
    if event.type.startswith('object:state-changed:focused') and not event.detail1:
        return
    try:
        source = event.source
        role, name = source.getRoleName(), source.name
        checked = source.getState().contains(pyatspi.STATE_CHECKED)
    except Exception as error:  # the object went, or did not answer in time
        print('%s|?|?|%d|%s' % (event.type, event.detail1, error), flush=True)
        return
    print('%s|%s|%s|%d|%s' % (event.type, role, name, event.detail1,
                              'checked' if checked else 'not checked'), flush=True)


def ready():
    print('READY', flush=True)
    return False


pyatspi.Registry.registerEventListener(on_event, 'focus:', 'object:state-changed:focused',
                                       'object:state-changed:checked')
GLib.idle_add(ready)
pyatspi.Registry.start()
sys.exit(0)
