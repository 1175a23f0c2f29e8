#!/usr/bin/env python3
"""Monkey driver: thousands of random but plausible user actions on the running program.

It talks to the X server itself (Xlib and XTEST through ctypes), so an action costs a fraction of
a millisecond and the driver sees the program's windows before it chooses each action: the main
window and its buttons, the "Create Maze" dialog with its list, fields and buttons, the open list,
and the alert. After every burst it checks that the program still answers (a press on Generate is
painted sunken, a click on Generate opens the dialog) within the longest animation it may have
started plus a margin.

Rules it keeps so that a failure always means a fault of the program:
- Alt+F4 goes out only after a sync (a _NET_WM_PING round trip: the program answers once it has
  handled everything sent before, tests/e2e/ping_order.py) with a dialog or the alert on top, so
  it never closes the main window by accident; the main window is closed only at the end.
- "Solve Visually" is released on only after a sync, when the maze on screen is small, so a run
  stays short; while an animation may be running only actions that start nothing long follow.

usage: monkey.py --actions N --seed S --pid PID [--log FILE]
The seed makes the stream of choices repeatable; what the driver sees of the program's timing
can still vary between runs.
"""
import argparse
import ctypes
import os
import random
import select
import sys
import time

# ---- Xlib through ctypes -------------------------------------------------------------------

c_ulong, c_long, c_int, c_uint = ctypes.c_ulong, ctypes.c_long, ctypes.c_int, ctypes.c_uint
c_void_p, c_char_p = ctypes.c_void_p, ctypes.c_char_p

CLIENT_MESSAGE = 33
IS_VIEWABLE = 2
Z_PIXMAP = 2
SUBSTRUCTURE_NOTIFY_MASK = 1 << 19


class XWindowAttributes(ctypes.Structure):
    _fields_ = [("x", c_int), ("y", c_int), ("width", c_int), ("height", c_int),
                ("border_width", c_int), ("depth", c_int), ("visual", c_void_p),
                ("root", c_ulong), ("c_class", c_int), ("bit_gravity", c_int),
                ("win_gravity", c_int), ("backing_store", c_int), ("backing_planes", c_ulong),
                ("backing_pixel", c_ulong), ("save_under", c_int), ("colormap", c_ulong),
                ("map_installed", c_int), ("map_state", c_int), ("all_event_masks", c_long),
                ("your_event_mask", c_long), ("do_not_propagate_mask", c_long),
                ("override_redirect", c_int), ("screen", c_void_p)]


class XClientMessageEvent(ctypes.Structure):
    _fields_ = [("type", c_int), ("serial", c_ulong), ("send_event", c_int),
                ("display", c_void_p), ("window", c_ulong), ("message_type", c_ulong),
                ("format", c_int), ("data", c_long * 5)]


class XEvent(ctypes.Union):
    _fields_ = [("type", c_int), ("xclient", XClientMessageEvent), ("pad", c_long * 24)]


class XImage(ctypes.Structure):
    pass


XImage._fields_ = [("width", c_int), ("height", c_int), ("xoffset", c_int), ("format", c_int),
                   ("data", ctypes.POINTER(ctypes.c_ubyte)), ("byte_order", c_int),
                   ("bitmap_unit", c_int), ("bitmap_bit_order", c_int), ("bitmap_pad", c_int),
                   ("depth", c_int), ("bytes_per_line", c_int), ("bits_per_pixel", c_int),
                   ("red_mask", c_ulong), ("green_mask", c_ulong), ("blue_mask", c_ulong),
                   ("obdata", c_void_p), ("create_image", c_void_p),
                   ("destroy_image", ctypes.CFUNCTYPE(c_int, ctypes.POINTER(XImage))),
                   ("get_pixel", c_void_p), ("put_pixel", c_void_p), ("sub_image", c_void_p),
                   ("add_pixel", c_void_p)]

ERROR_HANDLER = ctypes.CFUNCTYPE(c_int, c_void_p, c_void_p)


class Window:
    def __init__(self, xid, x, y, width, height):
        self.xid, self.x, self.y, self.width, self.height = xid, x, y, width, height

    def at(self, x, y):
        """Screen coordinates of a point given in this window's client coordinates."""
        return self.x + int(x), self.y + int(y)


class Snapshot:
    def __init__(self):
        self.main, self.dialogs, self.alerts, self.lists = None, [], [], []

    @property
    def dialog(self):
        return self.dialogs[0] if self.dialogs else None

    @property
    def alert(self):
        return self.alerts[0] if self.alerts else None

    @property
    def list(self):
        return self.lists[0] if self.lists else None

    def context(self):
        if self.alert:
            return "alert"
        if self.list:
            return "list"
        if self.dialog:
            return "dialog"
        return "main"


class Display:
    def __init__(self):
        self.x = ctypes.CDLL("libX11.so.6")
        self.xtst = ctypes.CDLL("libXtst.so.6")
        x = self.x
        x.XOpenDisplay.restype = c_void_p
        x.XOpenDisplay.argtypes = [c_char_p]
        x.XDefaultRootWindow.restype = c_ulong
        x.XDefaultRootWindow.argtypes = [c_void_p]
        x.XQueryTree.argtypes = [c_void_p, c_ulong, ctypes.POINTER(c_ulong),
                                 ctypes.POINTER(c_ulong), ctypes.POINTER(ctypes.POINTER(c_ulong)),
                                 ctypes.POINTER(c_uint)]
        x.XFetchName.argtypes = [c_void_p, c_ulong, ctypes.POINTER(c_char_p)]
        x.XFree.argtypes = [c_void_p]
        x.XGetWindowAttributes.argtypes = [c_void_p, c_ulong, ctypes.POINTER(XWindowAttributes)]
        x.XInternAtom.restype = c_ulong
        x.XInternAtom.argtypes = [c_void_p, c_char_p, c_int]
        x.XSendEvent.argtypes = [c_void_p, c_ulong, c_int, c_long, ctypes.POINTER(XEvent)]
        x.XSelectInput.argtypes = [c_void_p, c_ulong, c_long]
        x.XPending.argtypes = [c_void_p]
        x.XNextEvent.argtypes = [c_void_p, ctypes.POINTER(XEvent)]
        x.XFlush.argtypes = [c_void_p]
        x.XSync.argtypes = [c_void_p, c_int]
        x.XConnectionNumber.argtypes = [c_void_p]
        x.XStringToKeysym.restype = c_ulong
        x.XStringToKeysym.argtypes = [c_char_p]
        x.XKeysymToKeycode.restype = ctypes.c_ubyte
        x.XKeysymToKeycode.argtypes = [c_void_p, c_ulong]
        x.XGetImage.restype = ctypes.POINTER(XImage)
        x.XGetImage.argtypes = [c_void_p, c_ulong, c_int, c_int, c_uint, c_uint, c_ulong, c_int]
        self.xtst.XTestFakeMotionEvent.argtypes = [c_void_p, c_int, c_int, c_int, c_ulong]
        self.xtst.XTestFakeButtonEvent.argtypes = [c_void_p, c_uint, c_int, c_ulong]
        self.xtst.XTestFakeKeyEvent.argtypes = [c_void_p, c_uint, c_int, c_ulong]

        # Windows come and go under the driver's feet; a BadWindow is an answer, not a failure.
        self.on_error = ERROR_HANDLER(lambda display, event: 0)
        x.XSetErrorHandler(self.on_error)
        self.d = x.XOpenDisplay(None)
        if not self.d:
            raise SystemExit("monkey: cannot open the X display")
        self.root = x.XDefaultRootWindow(self.d)
        self.fd = x.XConnectionNumber(self.d)
        x.XSelectInput(self.d, self.root, SUBSTRUCTURE_NOTIFY_MASK)  # ping replies go to root
        self.wm_protocols = x.XInternAtom(self.d, b"WM_PROTOCOLS", 0)
        self.net_wm_ping = x.XInternAtom(self.d, b"_NET_WM_PING", 0)
        self.keycodes = {}
        self.token = 0

    # -- windows --

    def snapshot(self):
        x, d = self.x, self.d
        root, parent = c_ulong(), c_ulong()
        children, count = ctypes.POINTER(c_ulong)(), c_uint()
        shot = Snapshot()
        if not x.XQueryTree(d, self.root, ctypes.byref(root), ctypes.byref(parent),
                            ctypes.byref(children), ctypes.byref(count)):
            return shot
        ids = [children[i] for i in range(count.value)]
        if children:
            x.XFree(children)
        for xid in ids:
            attributes = XWindowAttributes()
            if not x.XGetWindowAttributes(d, xid, ctypes.byref(attributes)):
                continue
            if attributes.map_state != IS_VIEWABLE:
                continue
            name = c_char_p()
            title = None
            if x.XFetchName(d, xid, ctypes.byref(name)) and name.value is not None:
                title = name.value.decode("latin-1")
                x.XFree(name)
            window = Window(xid, attributes.x, attributes.y, attributes.width, attributes.height)
            if title == "Wendlow":
                shot.main = window
            elif title == "Create Maze":
                shot.dialogs.append(window)
            elif title == "Alert":
                shot.alerts.append(window)
            elif title is None and attributes.override_redirect:
                shot.lists.append(window)
        return shot

    def pixels(self, window, x, y, width, height):
        """Rows of (r, g, b) of a part of a window, or None when it cannot be read."""
        image = self.x.XGetImage(self.d, window.xid, x, y, width, height, 0xFFFFFFFF, Z_PIXMAP)
        if not image:
            return None
        try:
            im = image.contents
            if im.bits_per_pixel != 32:
                return None
            rows = []
            for row in range(height):
                base = row * im.bytes_per_line
                raw = ctypes.string_at(ctypes.addressof(im.data.contents) + base, width * 4)
                rows.append([(raw[i + 2], raw[i + 1], raw[i]) for i in range(0, width * 4, 4)])
            return rows
        finally:
            image.contents.destroy_image(image)

    # -- input --

    def keycode(self, name):
        if name not in self.keycodes:
            sym = self.x.XStringToKeysym(name.encode())
            self.keycodes[name] = self.x.XKeysymToKeycode(self.d, sym) if sym else 0
        code = self.keycodes[name]
        if not code:
            raise SystemExit(f"monkey: no key for {name}")
        return code

    def move(self, x, y):
        self.xtst.XTestFakeMotionEvent(self.d, -1, int(x), int(y), 0)
        self.x.XFlush(self.d)

    def button(self, press):
        self.xtst.XTestFakeButtonEvent(self.d, 1, 1 if press else 0, 0)
        self.x.XFlush(self.d)

    def key(self, name, press):
        self.xtst.XTestFakeKeyEvent(self.d, self.keycode(name), 1 if press else 0, 0)
        self.x.XFlush(self.d)

    def tap(self, *names):
        """Presses the keys in order and releases them in reverse: ("Alt_L", "F4")."""
        for name in names:
            self.key(name, True)
        for name in reversed(names):
            self.key(name, False)

    # -- the program's answer --

    def ping(self, window, timeout):
        """Sends _NET_WM_PING to one of the program's windows; true when the reply came back."""
        self.token += 1
        event = XEvent()
        event.xclient.type = CLIENT_MESSAGE
        event.xclient.window = window.xid
        event.xclient.message_type = self.wm_protocols
        event.xclient.format = 32
        event.xclient.data[0] = self.net_wm_ping
        event.xclient.data[1] = self.token
        event.xclient.data[2] = window.xid
        self.x.XSendEvent(self.d, window.xid, 0, 0, ctypes.byref(event))
        self.x.XFlush(self.d)
        deadline = time.monotonic() + timeout
        reply = XEvent()
        while True:
            while self.x.XPending(self.d) > 0:
                self.x.XNextEvent(self.d, ctypes.byref(reply))
                c = reply.xclient
                if (reply.type == CLIENT_MESSAGE and c.message_type == self.wm_protocols and
                        c.data[0] == self.net_wm_ping and c.data[1] == self.token):
                    return True
            left = deadline - time.monotonic()
            if left <= 0:
                return False
            select.select([self.fd], [], [], min(left, 0.05))


# ---- The program's geometry ----------------------------------------------------------------

GENERATE = (20, 20, 120, 40)
SOLVE = (140, 20, 240, 40)
SOLVE_VISUALLY = (260, 20, 360, 40)
BUTTONS = (GENERATE, SOLVE, SOLVE_VISUALLY)
MAIN_SIZE = (479, 275)
EMPTY_SPOT = (470, 268)  # inside the window, outside every button and the largest maze
PRESSED_PROBES = ((19, 19), (139, 19), (259, 19))  # a button's top-left frame pixel
HIGHLIGHT, SHADOW = (255, 255, 255), (128, 128, 128)
STEP_SECONDS = 0.35

# The dialog's controls in dialog units (x, y, width, height); 142 x 50 units in all.
DIALOG_UNITS = (142, 50)
LIST_FIELD = (40, 3, 98, 12)
WIDTH_FIELD = (40, 18, 26, 11)
HEIGHT_FIELD = (112, 18, 26, 11)
OK_BUTTON = (18, 33, 50, 13)
CANCEL_BUTTON = (72, 33, 50, 13)
LABELS = ((4, 5, 32, 8), (4, 20, 32, 8), (76, 20, 32, 8))
LIST_ENTRIES = 5

LETTERS = "abcdefghijklmnopqrstuvwxyz"
DIGIT_WEIGHTS = [("3", 60), ("4", 10), ("0", 5), ("1", 5), ("2", 5), ("5", 4), ("6", 3),
                 ("7", 3), ("8", 2), ("9", 3)]
NAVIGATION = ["BackSpace", "Delete", "Home", "End", "Left", "Right", "Up", "Down"]


def inside(rect, point):
    return rect[0] <= point[0] < rect[2] and rect[1] <= point[1] < rect[3]


def weighted(rng, table):
    total = sum(weight for _, weight in table)
    pick = rng.uniform(0, total)
    for item, weight in table:
        pick -= weight
        if pick <= 0:
            return item
    return table[-1][0]


class Failure(Exception):
    pass


class Monkey:
    def __init__(self, display, rng, pid, log):
        self.x, self.rng, self.pid, self.log = display, rng, pid, log
        self.count = 0
        self.history = []
        self.animated = 0  # animated solves started
        self.animating = 0  # harmless actions left before the end of an animation is awaited
        self.animation_timeout = 0.0
        self.stats = {}
        self.main = None  # the main window as last seen
        self.resident = []  # kB at every answer check, to see growth over a long run

    # -- bookkeeping --

    def note(self, context, what):
        line = f"{self.count:6d} {context:6s} {what}"
        self.history.append(line)
        del self.history[:-40]
        if self.log:
            self.log.write(line + "\n")
        self.stats[what.split(" ")[0]] = self.stats.get(what.split(" ")[0], 0) + 1

    def resident_kb(self):
        try:
            with open(f"/proc/{self.pid}/status") as f:
                for line in f:
                    if line.startswith("VmRSS:"):
                        return int(line.split()[1])
        except (FileNotFoundError, ProcessLookupError):
            pass
        return 0

    def fail(self, why):
        raise Failure(why)

    def alive(self):
        try:
            with open(f"/proc/{self.pid}/stat") as f:
                state = f.read().rsplit(")", 1)[1].split()[0]
            return state not in ("Z", "X")
        except (FileNotFoundError, ProcessLookupError):
            return False

    def look(self):
        shot = self.x.snapshot()
        if not self.alive():
            self.fail("the program has ended")
        if shot.main is None:
            self.fail("the main window is gone")
        self.main = shot.main
        if len(shot.dialogs) > 1:
            self.fail(f"{len(shot.dialogs)} Create Maze dialogs are open at once")
        if len(shot.alerts) > 1:
            self.fail(f"{len(shot.alerts)} alerts are open at once")
        if len(shot.lists) > 1:
            self.fail(f"{len(shot.lists)} lists are open at once")
        if (shot.alert or shot.list) and not shot.dialog:
            self.fail("an alert or a list is open without its dialog")
        return shot

    def pause(self, longest=0.02):
        if self.rng.random() < 0.6:
            time.sleep(self.rng.uniform(0, longest))

    def sync(self, shot, timeout):
        """A ping round trip: the program answers once it has handled all the input that came
        before, or while it pauses in an animation (the input then waits)."""
        if not self.x.ping(shot.main, timeout):
            self.fail(f"no answer to a ping within {timeout:.0f} s")

    def wait_for(self, what, predicate, timeout):
        deadline = time.monotonic() + timeout
        while True:
            shot = self.look()
            if predicate(shot):
                return shot
            if time.monotonic() > deadline:
                self.fail(f"timed out after {timeout:.0f} s waiting for {what}")
            time.sleep(0.01)

    # -- mouse --

    def safe(self, point):
        """Keeps a point that is not meant for it off Solve Visually: a release there (a stale
        dialog click, say, after the dialog has closed) would start a long animation."""
        main = self.main
        if main is not None and inside(SOLVE_VISUALLY, (point[0] - main.x, point[1] - main.y)):
            return main.at(SOLVE_VISUALLY[0] - 5, point[1] - main.y)
        return point

    def click(self, point, release=None, hold=0.03, solve_visually=False):
        if not solve_visually:
            point = self.safe(point)
            release = self.safe(release) if release is not None else None
        self.x.move(*point)
        self.x.button(True)
        if self.rng.random() < 0.5:
            time.sleep(self.rng.uniform(0, hold))
        if release is not None:
            self.x.move(*release)
        self.x.button(False)

    def double_click(self, point, solve_visually=False):
        for _ in range(2):
            self.click(point, hold=0.01, solve_visually=solve_visually)
            time.sleep(self.rng.uniform(0, 0.05))

    def point_in(self, window, rect, margin=2):
        left, top, right, bottom = rect
        return window.at(self.rng.randint(left + margin, max(left + margin, right - 1 - margin)),
                         self.rng.randint(top + margin, max(top + margin, bottom - 1 - margin)))

    def dialog_rect(self, dialog, units):
        sx, sy = dialog.width / DIALOG_UNITS[0], dialog.height / DIALOG_UNITS[1]
        x, y, w, h = units
        return (int(x * sx + 0.5), int(y * sy + 0.5), int((x + w) * sx), int((y + h) * sy))

    def outside_everything(self, shot):
        """A screen point outside all of the program's windows."""
        windows = [shot.main] + shot.dialogs + shot.alerts + shot.lists
        for _ in range(50):
            point = (self.rng.randint(0, shot.main.x + MAIN_SIZE[0] + 200),
                     self.rng.randint(0, shot.main.y + MAIN_SIZE[1] + 150))
            if not any(w.x <= point[0] < w.x + w.width and w.y <= point[1] < w.y + w.height
                       for w in windows):
                return point
        return (0, 0)

    def harmless_main_point(self, shot):
        """A point of the main window whose release starts nothing: not Generate, not Solve
        Visually."""
        while True:
            point = (self.rng.randrange(MAIN_SIZE[0]), self.rng.randrange(MAIN_SIZE[1]))
            if not inside(GENERATE, point) and not inside(SOLVE_VISUALLY, point):
                return shot.main.at(*point)

    # -- the maze on screen --

    def maze_cells(self, shot):
        """Width x height of the maze drawn in the main window, from its outer walls."""
        row = self.x.pixels(shot.main, 20, 60, 442, 1)
        column = self.x.pixels(shot.main, 20, 60, 1, 202)
        if row is None or column is None:
            self.fail("cannot read the main window's pixels")
        black = (0, 0, 0)
        width = next((i for i, p in enumerate(row[0]) if p != black), len(row[0])) // 20
        height = next((i for i, p in enumerate(column) if p[0] != black), len(column)) // 20
        return width * height

    def buttons_look(self, shot):
        rows = self.x.pixels(shot.main, 0, 19, 260, 1)
        if rows is None:
            return None
        return [rows[0][x] for x, _ in PRESSED_PROBES]

    # -- checks that the program answers --

    def answers_in_main(self, timeout):
        """A release in an empty spot raises every button, a press on Generate sinks it, a
        release in the empty spot raises it again: each one painted means the program handled
        all input before it."""
        shot = self.look()
        empty = shot.main.at(*EMPTY_SPOT)
        self.click(empty)
        self.wait_for("the buttons to be drawn raised",
                      lambda s: s.context() != "main" or self.buttons_look(s) == [HIGHLIGHT] * 3,
                      timeout)
        # A dialog opened by an earlier click may not be shown yet: only after a sync does the
        # screen say whether the main window still takes input.
        self.sync(shot, timeout)
        shot = self.look()
        if shot.context() != "main":
            return
        self.x.move(*shot.main.at(70, 30))
        self.x.button(True)
        self.wait_for("Generate to be drawn pressed",
                      lambda s: (self.buttons_look(s) or [None])[0] == SHADOW, timeout)
        self.x.move(*empty)
        self.x.button(False)
        self.wait_for("Generate to be drawn raised",
                      lambda s: (self.buttons_look(s) or [None])[0] == HIGHLIGHT, timeout)

    def to_main(self, timeout):
        """Closes the alert, the list and the dialog with the mouse or Escape, never with a key
        that could reach the main window."""
        for _ in range(30):
            shot = self.look()
            context = shot.context()
            if context == "main":
                return shot
            if context == "alert":
                alert = shot.alert
                self.click(alert.at(alert.width // 2, alert.height - 23))
            elif context == "list":
                self.x.tap("Escape")
            else:
                self.click(self.point_in(shot.dialog,
                                         self.dialog_rect(shot.dialog, CANCEL_BUTTON), 4))
            try:
                self.wait_for(f"the {context} to close", lambda s: s.context() != context, 2.0)
            except Failure:
                pass  # try again: the click may have closed a list first
        self.fail("cannot get back to the main window")

    def check_answers(self):
        timeout = self.animation_timeout + 15.0
        shot = self.look()
        self.sync(shot, timeout)
        shot = self.to_main(timeout)
        self.answers_in_main(timeout)
        self.animating = 0
        self.animation_timeout = 0.0
        # The dialog opens for a click on Generate and closes for Cancel.
        shot = self.look()
        self.click(shot.main.at(70, 30))
        shot = self.wait_for("the dialog to open", lambda s: s.dialog is not None, timeout)
        self.click(self.point_in(shot.dialog, self.dialog_rect(shot.dialog, CANCEL_BUTTON), 4))
        self.wait_for("the dialog to close", lambda s: s.dialog is None, timeout)
        self.resident.append(self.resident_kb())
        self.note("check", "answers")

    # -- actions in the main window --

    def main_action(self, shot):
        rng = self.rng
        main = shot.main
        harmless = [
            ("move", 10), ("click-empty", 8), ("click-solve", 8), ("double-solve", 3),
            ("press-button-release-empty", 6), ("press-button-release-outside", 5),
            ("press-empty-release-solve", 3), ("keys", 6), ("release-outside-window", 3),
        ]
        table = harmless if self.animating else harmless + [
            ("click-generate", 30), ("double-generate", 4), ("press-empty-release-generate", 4),
            ("solve-visually", 3),
        ]
        action = weighted(rng, table)
        if action == "move":
            self.x.move(*self.harmless_main_point(shot))
        elif action == "click-empty":
            self.click(self.harmless_main_point(shot))
        elif action == "click-solve":
            self.click(self.point_in(main, SOLVE, 0))
        elif action == "double-solve":
            self.double_click(self.point_in(main, SOLVE, 3))
        elif action == "press-button-release-empty":
            self.click(self.point_in(main, rng.choice(BUTTONS), 0),
                       release=self.harmless_main_point(shot))
        elif action in ("press-button-release-outside", "release-outside-window"):
            start = (self.point_in(main, rng.choice(BUTTONS), 0)
                     if action == "press-button-release-outside" else self.harmless_main_point(shot))
            self.click(start, release=self.outside_everything(shot))
        elif action == "press-empty-release-solve":
            self.click(self.harmless_main_point(shot), release=self.point_in(main, SOLVE, 0))
        elif action == "keys":
            # Nothing here may close the window: no Alt+F4.
            keys = rng.choice([["Return"], ["Escape"], ["space"], ["Tab"], ["F4"], ["Alt_L", "Down"],
                               [rng.choice(LETTERS)], [weighted(rng, DIGIT_WEIGHTS)],
                               [rng.choice(NAVIGATION)], ["Shift_L", "Tab"]])
            self.x.tap(*keys)
            action = "keys " + "+".join(keys)
        elif action == "click-generate":
            self.click(self.point_in(main, GENERATE, 0))
        elif action == "double-generate":
            self.double_click(self.point_in(main, GENERATE, 3))
        elif action == "press-empty-release-generate":
            self.click(self.harmless_main_point(shot), release=self.point_in(main, GENERATE, 0))
        elif action == "solve-visually":
            action = self.solve_visually(shot)
        self.note("main", action)

    def solve_visually(self, shot):
        """An animated solve, on a small maze only: sync first, then measure what is drawn."""
        self.sync(shot, 15.0)
        shot = self.look()
        if shot.context() != "main":
            return "solve-visually skipped: a dialog opened"
        cells = self.maze_cells(shot)
        if cells > 12:
            self.click(self.point_in(shot.main, SOLVE, 0))
            return f"solve-visually skipped: {cells} cells, Solve instead"
        main = shot.main
        how = self.rng.choice(["click", "click", "double", "press-empty"])
        if how == "double":
            self.double_click(self.point_in(main, SOLVE_VISUALLY, 3), solve_visually=True)
        elif how == "press-empty":
            self.click(self.harmless_main_point(shot), release=self.point_in(main, SOLVE_VISUALLY, 0),
                       solve_visually=True)
        else:
            self.click(self.point_in(main, SOLVE_VISUALLY, 0), solve_visually=True)
        solves = 2 if how == "double" else 1
        self.animated += solves
        # Each step moves along one passage of a tree: at most twice per passage, plus one.
        self.animation_timeout += solves * (2 * cells + 1) * STEP_SECONDS
        self.animating = self.rng.randint(1, 12)
        return f"solve-visually {how} on {cells} cells"

    # -- actions in the dialog --

    def type_size(self, dialog):
        """Puts a size into both fields, mostly 3 x 3, through clicks and editing keys."""
        rng = self.rng
        width, height = weighted(rng, [((3, 3), 80), ((rng.randint(3, 4), rng.randint(3, 4)), 12),
                                       ((rng.randint(3, 22), rng.randint(3, 10)), 4),
                                       ((rng.randint(0, 30), rng.randint(0, 14)), 4)])
        for field, value in ((WIDTH_FIELD, width), (HEIGHT_FIELD, height)):
            self.click(self.point_in(dialog, self.dialog_rect(dialog, field), 3))
            self.x.tap("End")
            for _ in range(6):
                self.x.tap("BackSpace")
            for digit in str(value):
                self.x.tap(digit)
        if rng.random() < 0.7:
            if rng.random() < 0.5:
                self.x.tap("Return")
            else:
                self.click(self.point_in(dialog, self.dialog_rect(dialog, OK_BUTTON), 4))
        return f"size {width}x{height}"

    def dialog_action(self, shot):
        rng = self.rng
        dialog = shot.dialog
        rect = lambda units: self.dialog_rect(dialog, units)
        table = [
            ("size", 14), ("click-field", 6), ("digit", 10), ("letter", 3), ("edit-key", 8),
            ("tab", 6), ("shift-tab", 3), ("open-list-click", 5), ("open-list-key", 4),
            ("list-key", 5), ("ok-click", 5), ("ok-enter", 4), ("cancel-click", 2),
            ("escape", 4), ("space", 2), ("alt-f4", 2), ("press-ok-release-away", 3),
            ("press-ok-release-outside", 2), ("double-click", 3), ("click-label", 2),
            ("click-main", 3), ("move", 3),
        ]
        action = weighted(rng, table)
        if action == "size":
            action = self.type_size(dialog)
        elif action == "click-field":
            self.click(self.point_in(dialog, rect(rng.choice([WIDTH_FIELD, HEIGHT_FIELD])), 1))
        elif action == "digit":
            digit = weighted(rng, DIGIT_WEIGHTS)
            self.x.tap(digit)
            action += " " + digit
        elif action == "letter":
            letter = rng.choice(LETTERS + "BDKPS")
            self.x.tap(*(["Shift_L", letter.lower()] if letter.isupper() else [letter]))
            action += " " + letter
        elif action == "edit-key":
            key = rng.choice(NAVIGATION)
            self.x.tap(key)
            action += " " + key
        elif action == "tab":
            self.x.tap("Tab")
        elif action == "shift-tab":
            self.x.tap("Shift_L", "Tab")
        elif action == "open-list-click":
            field = rect(LIST_FIELD)
            button = (field[2] - 18, field[1] + 2, field[2] - 2, field[3] - 2)
            self.click(self.point_in(dialog, rng.choice([field, button]), 2))
        elif action == "open-list-key":
            keys = rng.choice([["F4"], ["Alt_L", "Down"], ["Alt_L", "Up"]])
            self.x.tap(*keys)
            action += " " + "+".join(keys)
        elif action == "list-key":
            key = rng.choice(["Up", "Down", "Home", "End"])
            self.x.tap(key)
            action += " " + key
        elif action == "ok-click":
            self.click(self.point_in(dialog, rect(OK_BUTTON), 4))
        elif action == "ok-enter":
            self.x.tap("Return")
        elif action == "cancel-click":
            self.click(self.point_in(dialog, rect(CANCEL_BUTTON), 4))
        elif action == "escape":
            self.x.tap("Escape")
        elif action == "space":
            self.x.tap("space")
        elif action == "alt-f4":
            action = self.alt_f4(shot)
        elif action == "press-ok-release-away":
            self.click(self.point_in(dialog, rect(rng.choice([OK_BUTTON, CANCEL_BUTTON])), 4),
                       release=self.point_in(dialog, (0, 0, dialog.width, dialog.height), 0))
        elif action == "press-ok-release-outside":
            self.click(self.point_in(dialog, rect(rng.choice([OK_BUTTON, CANCEL_BUTTON])), 4),
                       release=self.outside_everything(shot))
        elif action == "double-click":
            target = rng.choice([LIST_FIELD, WIDTH_FIELD, HEIGHT_FIELD, OK_BUTTON, CANCEL_BUTTON])
            self.double_click(self.point_in(dialog, rect(target), 4))
        elif action == "click-label":
            self.click(self.point_in(dialog, rect(rng.choice(LABELS)), 0))
        elif action == "click-main":
            self.click(self.harmless_main_point(shot))  # the owner is disabled
        elif action == "move":
            self.x.move(*self.point_in(dialog, (0, 0, dialog.width, dialog.height), 0))
        self.note("dialog", action)

    def alt_f4(self, shot):
        """Alt+F4 only when, after a sync, a dialog, its list or the alert is still on top."""
        self.sync(shot, 15.0)
        shot = self.look()
        if shot.context() == "main":
            return "alt-f4 skipped: back in the main window"
        self.x.tap("Alt_L", "F4")
        return "alt-f4 on the " + shot.context()

    # -- actions in the open list --

    def list_action(self, shot):
        rng = self.rng
        popup = shot.list
        entry_height = max(1, (popup.height - 2) // LIST_ENTRIES)

        def entry(index):
            return popup.at(rng.randint(3, popup.width - 4),
                            1 + index * entry_height + rng.randint(1, entry_height - 2))

        table = [("click-entry", 10), ("drag-entry", 4), ("click-outside", 4), ("move", 4),
                 ("key", 10), ("alt-f4", 1), ("double-entry", 2)]
        action = weighted(rng, table)
        if action == "click-entry":
            index = rng.randrange(LIST_ENTRIES)
            self.click(entry(index))
            action += f" {index}"
        elif action == "drag-entry":
            self.click(entry(rng.randrange(LIST_ENTRIES)), release=entry(rng.randrange(LIST_ENTRIES)))
        elif action == "click-outside":
            where = rng.choice(["dialog", "screen", "main"])
            if where == "dialog":
                point = self.point_in(shot.dialog, (0, 0, shot.dialog.width, shot.dialog.height), 0)
            elif where == "main":
                point = self.harmless_main_point(shot)
            else:
                point = self.outside_everything(shot)
            self.click(point)
            action += " " + where
        elif action == "move":
            self.x.move(*entry(rng.randrange(LIST_ENTRIES)))
        elif action == "key":
            keys = rng.choice([["Up"], ["Down"], ["Home"], ["End"], ["Return"], ["Escape"], ["F4"],
                               ["Alt_L", "Up"], ["Alt_L", "Down"], [rng.choice(LETTERS)], ["Tab"]])
            self.x.tap(*keys)
            action += " " + "+".join(keys)
        elif action == "alt-f4":
            action = self.alt_f4(shot)
        elif action == "double-entry":
            self.double_click(entry(rng.randrange(LIST_ENTRIES)))
        self.note("list", action)

    # -- actions on the alert --

    def alert_action(self, shot):
        rng = self.rng
        alert = shot.alert
        ok = ((alert.width - 75) // 2, alert.height - 34, (alert.width + 75) // 2, alert.height - 11)
        table = [("enter", 5), ("space", 3), ("escape", 3), ("click-ok", 5), ("alt-f4", 2),
                 ("click-alert", 2), ("press-ok-release-away", 2), ("click-dialog", 2),
                 ("key", 2)]
        action = weighted(rng, table)
        if action == "enter":
            self.x.tap("Return")
        elif action == "space":
            self.x.tap("space")
        elif action == "escape":
            self.x.tap("Escape")
        elif action == "click-ok":
            self.click(self.point_in(alert, ok, 3))
        elif action == "alt-f4":
            action = self.alt_f4(shot)
        elif action == "click-alert":
            self.click(self.point_in(alert, (0, 0, alert.width, alert.height), 0))
        elif action == "press-ok-release-away":
            self.click(self.point_in(alert, ok, 3), release=self.outside_everything(shot))
        elif action == "click-dialog":
            self.click(self.point_in(shot.dialog, (0, 0, shot.dialog.width, shot.dialog.height), 0))
        elif action == "key":
            key = rng.choice(["Tab", "a", "3", "Down", "F4"])
            self.x.tap(key)
            action += " " + key
        self.note("alert", action)

    # -- the run --

    def run(self, actions, burst):
        next_check = burst
        while self.count < actions:
            shot = self.look()
            context = shot.context()
            if context == "main":
                self.main_action(shot)
                if self.animating:
                    self.animating -= 1
                    if self.animating == 0:
                        self.answers_in_main(self.animation_timeout + 15.0)
                        self.animation_timeout = 0.0
            elif context == "dialog":
                self.dialog_action(shot)
            elif context == "list":
                self.list_action(shot)
            else:
                self.alert_action(shot)
            self.count += 1
            self.pause()
            if self.count >= next_check:
                self.check_answers()
                next_check += self.rng.randint(burst // 2, burst * 3 // 2)
        self.check_answers()

    def close(self):
        """Back to the main window, then Alt+F4 on it: the program should end."""
        shot = self.to_main(15.0)
        self.sync(shot, 15.0)
        shot = self.look()
        if shot.context() != "main":
            self.fail("a dialog opened again before the close")
        self.x.move(*shot.main.at(*EMPTY_SPOT))
        self.x.tap("Alt_L", "F4")
        deadline = time.monotonic() + 15.0
        while self.x.snapshot().main is not None:
            if time.monotonic() > deadline:
                self.fail("Alt+F4 did not close the main window")
            time.sleep(0.02)
        self.note("close", "alt-f4 on the main window")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--actions", type=int, default=1500)
    parser.add_argument("--seed", type=int, required=True)
    parser.add_argument("--pid", type=int, required=True)
    parser.add_argument("--burst", type=int, default=60, help="actions between answer checks")
    parser.add_argument("--log", help="file for every action, one a line")
    args = parser.parse_args()

    log = open(args.log, "w") if args.log else None
    monkey = Monkey(Display(), random.Random(args.seed), args.pid, log)
    started = time.monotonic()
    try:
        monkey.run(args.actions, args.burst)
        monkey.close()
    except Failure as failure:
        print(f"monkey: FAILED after {monkey.count} actions (seed {args.seed}): {failure}",
              file=sys.stderr)
        print("monkey: the last actions:", file=sys.stderr)
        for line in monkey.history[-25:]:
            print("  " + line, file=sys.stderr)
        return 1
    finally:
        if log:
            log.close()
    elapsed = time.monotonic() - started
    kinds = ", ".join(f"{k} {v}" for k, v in sorted(monkey.stats.items(), key=lambda kv: -kv[1]))
    print(f"monkey: {monkey.count} actions in {elapsed:.1f} s, {monkey.animated} animated solves "
          f"(seed {args.seed})")
    print(f"monkey: {kinds}")
    if monkey.resident:
        print(f"monkey: resident memory {monkey.resident[0]} kB at the first check, "
              f"{monkey.resident[-1]} kB at the last, {max(monkey.resident)} kB at most")
    return 0


if __name__ == "__main__":
    sys.exit(main())
