# Presses the menu entry NAME of the program APP through AT-SPI, as a screen
# reader's command to activate it does, without the menu being shown.
#   x_atspi_press.py APP NAME
import sys

import pyatspi

app_name, entry = sys.argv[1], sys.argv[2]
desktop = pyatspi.Registry.getDesktop(0)
apps = [a for a in desktop if a is not None and app_name in (a.name or '')]
if not apps:
    sys.exit('no application named %s' % app_name)
item = pyatspi.findDescendant(
    apps[0], lambda a: a is not None and a.getRoleName() == 'menu item' and a.name == entry)
if item is None:
    sys.exit('no menu entry %s' % entry)
action = item.queryAction()
names = [action.getName(i) for i in range(action.nActions)]
for i, name in enumerate(names):
    if name.lower() in ('press', 'click', 'activate'):
        action.doAction(i)
        sys.exit(0)
sys.exit('the entry %s has no press action: %s' % (entry, names))
