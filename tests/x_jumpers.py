"""What a screen reader meets on the jumpers of the running program.

The tour opens "Buffer Enabling" with the focus on its list, labelled with
its option, whose entries chosen with the arrow keys are told; Tab reaches the upright three-pin jumper at the place its cap sits
on ("cap on BEN"), and Space moves the cap and the focus to "cap on TST". The
ring "Timer Interrupt", pressed as a screen reader presses it, opens its
pop-up; Tab reaches the check box "IRQT jumper", and Space checks it and shows
the notification "IRQT jumper, closed". Option groups still parked on the main
window are not in its tree.
"""
from atspi import Atspi, Events, fail, focused, key, labels_of, main, step
import atspi


def check():
    app = atspi.wait_for_application("Settings")
    atspi.wait_for_object(app, role_name="frame", name_text="Instructions for Settings utility")
    events = Events("focus:", "object:state-changed:checked", "object:state-changed:showing")

    def focus_on(role_name, name_text, parent_name):
        def accept(e):
            return (e.type.startswith("focus:") and e.role == role_name
                    and e.name == name_text and e.parent_name == parent_name)
        return accept

    def expect_focused(role_name, name_text):
        now = focused(app)
        if now is None or atspi.role(now) != role_name or atspi.name(now) != name_text:
            fail('the focused object is %s, not %s "%s"' % (atspi.describe(now), role_name, name_text))

    # The tour: Enter on the instructions opens Buffer Enabling, list focused.
    key("Return")
    events.wait_for(focus_on("combo box", "Always Enabled", "Buffer Enabling"),
                    "the tour's pop-up focuses its list")
    expect_focused("combo box", "Always Enabled")
    combo = focused(app)
    if labels_of(combo) != ["Buffer Enabling"]:
        fail("the list is labelled %s, not by its option" % labels_of(combo))
    step('the tour\'s pop-up has the focus on its list, labelled "Buffer Enabling"')

    setup = atspi.find(app, role_name="frame", name_text="Setup")
    if setup is None:
        fail("no main window")
    parked = atspi.find(setup, role_name="combo box")
    if parked is not None:
        fail("the main window's tree holds a parked option group's list %s" % atspi.describe(parked))
    step("no parked option group is in the main window's tree")

    # Arrow keys in the list: each entry chosen is told as a notification.
    for arrow, entry in (("Down", "Software Enabled"), ("Up", "Always Enabled")):
        events.clear()
        key(arrow)
        events.wait_for(lambda e: e.type == "object:state-changed:showing" and e.detail1 == 1
                        and e.role == "notification" and e.name == entry,
                        '%s in the list tells "%s"' % (arrow, entry))
    step("arrow keys in the list tell the entry chosen")

    # Tab: the three-pin jumper, at the place its cap sits on.
    events.clear()
    key("Tab")
    events.wait_for(focus_on("radio button", "cap on BEN", "TST/BEN jumper"),
                    "Tab reaches the place of the TST/BEN jumper's cap")
    expect_focused("radio button", "cap on BEN")
    step('Tab focuses "cap on BEN" in "TST/BEN jumper"')

    # Space: the cap moves to the other pair; the event names the new place.
    events.clear()
    key("space")
    events.wait_for(lambda e: e.type == "object:state-changed:checked" and e.detail1 == 1
                    and e.role == "radio button" and e.name == "cap on TST",
                    "Space checks the place the cap went to")
    expect_focused("radio button", "cap on TST")
    if any(e.name == "no cap" and e.detail1 == 1 for e in events.seen):
        fail("the cap was told off on its way: %s" % events.seen)
    step('Space moves the cap, checked and focused: "cap on TST"')

    # Pressing the Timer Interrupt ring opens its pop-up, list focused.
    ring = atspi.find(setup, role_name="push button", name_text="Timer Interrupt")
    if ring is None:
        fail('no ring "Timer Interrupt"')
    events.clear()
    Atspi.Action.do_action(ring, 0)
    events.wait_for(focus_on("combo box", "Disabled", "Timer Interrupt"),
                    "pressing the ring focuses its pop-up's list")
    step('pressing the ring "Timer Interrupt" focuses its list')

    # Tab: the two-pin jumper, a check box named by its label.
    events.clear()
    key("Tab")
    events.wait_for(focus_on("check box", "IRQT jumper", "Timer Interrupt"),
                    "Tab reaches the IRQT jumper")
    jumper = focused(app)
    if atspi.has_state(jumper, Atspi.StateType.CHECKED) or atspi.description(jumper) != "open":
        fail('the IRQT jumper should read "open", not checked: %s' % atspi.description(jumper))
    step('Tab focuses the check box "IRQT jumper", not checked, "open"')

    # Space: checked, and a notification says the new state in words.
    events.clear()
    key("space")
    events.wait_for(lambda e: e.type == "object:state-changed:checked" and e.detail1 == 1
                    and e.role == "check box" and e.name == "IRQT jumper",
                    "Space checks the IRQT jumper")
    events.wait_for(lambda e: e.type == "object:state-changed:showing" and e.detail1 == 1
                    and e.role == "notification" and e.name == "IRQT jumper, closed",
                    'a notification says "IRQT jumper, closed"')
    expect_focused("check box", "IRQT jumper")
    step('Space checks "IRQT jumper" and shows "IRQT jumper, closed"')
    events.close()


main(check)
