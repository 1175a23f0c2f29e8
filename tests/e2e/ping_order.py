#!/usr/bin/env python3
"""The answer to a window manager's ping says the program has handled all input sent before it:
a ping sent right behind a click on Generate comes back with the dialog shown, and one sent
right behind Alt+F4 on the dialog comes back with it gone. Click, key and ping go out on one
connection, so the program reads them together; answered as it read them, the ping would come
back before the click was handled. The monkey's checks rely on this.

usage: ping_order.py ROUNDS   (on $DISPLAY, with the program's main window shown)
"""
import sys
import time

import monkey

TIMEOUT = 10.0


def wait_until(what, predicate):
    deadline = time.monotonic() + TIMEOUT
    while not predicate():
        if time.monotonic() > deadline:
            sys.exit(f"ping_order: timed out waiting for {what}")
        time.sleep(0.005)


def main():
    rounds = int(sys.argv[1])
    x = monkey.Display()
    main_window = x.snapshot().main
    if main_window is None:
        sys.exit("ping_order: no main window")
    early = {"open": 0, "close": 0}
    for _ in range(rounds):
        x.move(*main_window.at(70, 30))
        x.button(True)
        x.button(False)
        if not x.ping(main_window, TIMEOUT):
            sys.exit("ping_order: no answer to the ping after the click")
        if not x.snapshot().dialogs:
            early["open"] += 1
            wait_until("the dialog to open", lambda: x.snapshot().dialogs)
        x.tap("Alt_L", "F4")
        if not x.ping(main_window, TIMEOUT):
            sys.exit("ping_order: no answer to the ping after Alt+F4")
        if x.snapshot().dialogs:
            early["close"] += 1
            wait_until("the dialog to close", lambda: not x.snapshot().dialogs)
    print(f"ping_order: {rounds} rounds; answers before the dialog opened: {early['open']}, "
          f"before it closed: {early['close']}")
    return 1 if early["open"] or early["close"] else 0


if __name__ == "__main__":
    sys.exit(main())
