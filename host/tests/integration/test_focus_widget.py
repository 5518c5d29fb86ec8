"""The focus widget window of the real host: opened and closed by the main
window, seen on the X server with its attributes, moved by dragging, and
sending its actions to the main window, which it brings back when closed."""

import os
import subprocess
import unittest
from pathlib import Path

from app import REPO_ROOT, AppTestCase, process_running, running_app, wait_until
from window_capture import capture_settled_area, describe_png
from x_windows import screen_size, toplevel_windows

# The host built with the tests' fixture bundle, whose page records every
# host event it receives in window.receivedHostEvents from its first load.
FIXTURE_BIN = Path(os.environ.get("TEVRA_FIXTURE_BIN", REPO_ROOT / "build/host/tevra-fixture-app"))

FOCUS_TITLE = "Sessão de foco"
MAIN_TITLE = "tevra"
WIDGET_SIZE = (460, 64)
WIDGET_MARGINS = {"right": 16, "top": 12}
ACTION_EVENT = "focus-widget:action"
# The main window's permission set does not grant the widget's commands, so
# the bridge refuses them before the commands' own check of the caller.
NOT_ALLOWED = "Denied"
NO_DRAG = "Could not start dragging the window"
# Above, on every workspace, out of the taskbar and the pager.
WIDGET_STATES = {"_NET_WM_STATE_ABOVE", "_NET_WM_STATE_STICKY", "_NET_WM_STATE_SKIP_TASKBAR",
                 "_NET_WM_STATE_SKIP_PAGER"}
# Motif hints: functions and decorations given; functions move and close
# only (no resizing, minimising or maximising); no decorations.
WIDGET_MOTIF_HINTS = "0x3, 0x24, 0x0, 0x0, 0x0"
# A user time of 0 asks the window manager not to focus the window when mapped.
NOT_FOCUSED_ON_MAP = "0"
RGBA_DEPTH = "Depth: 32"
FEWEST_COLOURS_OF_A_PAINTED_WINDOW = 16
DRAG_STEPS = 10
DRAG_STEP = (-30, 20)
# Starts the call and returns at once: a call that closes the calling window
# is never answered.
_INVOKE_AND_LEAVE = """
const [command, args] = arguments;
setTimeout(() => window.__TEVRA_IPC__.invoke(command, args), 200);
"""


def xdotool(*arguments):
    subprocess.run(["xdotool", *map(str, arguments)], check=True)


def the_widget():
    widgets = toplevel_windows(FOCUS_TITLE)
    if len(widgets) != 1:
        raise AssertionError(f"expected one focus widget window, found {widgets}")
    return widgets[0]


def new_handle(app, known):
    """The handle of a window that appeared in the session besides KNOWN."""
    return wait_until(lambda: next((h for h in app.session.window_handles() if h not in known), None),
                      "a new window in the WebDriver session")


def open_widget(app):
    """Opens the widget from the main window (the current one); answers the
    handles of the main and the focus window."""
    main = app.session.window_handles()
    if len(main) != 1:
        raise AssertionError(f"expected the main window alone, found {main}")
    app.invoke("set_focus_widget", {"active": True})
    focus = new_handle(app, main)
    return main[0], focus


def switch_to_page(app, handle):
    app.session.switch_to_window(handle)
    app.wait_for("window.__TEVRA_IPC__ && document.readyState === 'complete'")


class FocusWidgetWindowTest(AppTestCase):
    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.app = cls.enterClassContext(running_app(cls.driver))
        cls.main_handle = cls.app.session.window_handles()[0]
        # The main window's client closes the widget while it has no focus session;
        # it does so once it has started, so the tests open the widget after that.
        cls.app.wait_until_client_started()

    def tearDown(self):
        self.app.session.switch_to_window(self.main_handle)
        self.app.invoke("set_focus_widget", {"active": False})

    def test_two_requests_open_one_widget_with_its_window_attributes(self):
        self.assertIsNone(self.app.invoke("set_focus_widget", {"active": True}))
        self.assertIsNone(self.app.invoke("set_focus_widget", {"active": True}))
        widget = the_widget()

        screen_width, _ = screen_size()
        self.assertEqual((widget.width, widget.height), WIDGET_SIZE)
        self.assertEqual((widget.x, widget.y),
                         (screen_width - WIDGET_SIZE[0] - WIDGET_MARGINS["right"], WIDGET_MARGINS["top"]))
        properties = widget.properties()
        self.assertEqual(set(properties["_NET_WM_STATE"].split(", ")), WIDGET_STATES)
        self.assertEqual(properties["_MOTIF_WM_HINTS"], WIDGET_MOTIF_HINTS)
        self.assertEqual(properties["_NET_WM_USER_TIME"], NOT_FOCUSED_ON_MAP)
        self.assertIn(RGBA_DEPTH, widget.info())

        self.assertIsNone(self.app.invoke("set_focus_widget", {"active": False}))
        self.assertEqual(toplevel_windows(FOCUS_TITLE), [])
        self.assertIsNone(self.app.invoke("set_focus_widget", {"active": False}))
        self.assertEqual(self.app.session.window_handles(), [self.main_handle])

    def test_the_widget_shows_the_client_without_taking_the_focus(self):
        _, focus = open_widget(self.app)
        self.assertTrue(self.app.evaluate("document.hasFocus()"), "the main window lost the focus")
        switch_to_page(self.app, focus)
        self.assertEqual(self.app.evaluate("window.__TEVRA_WINDOW__"), "focus")
        self.assertFalse(self.app.evaluate("document.hasFocus()"))
        self.app.wait_until_client_rendered()

        widget = the_widget()
        picture = capture_settled_area({"x": widget.x, "y": widget.y, "width": widget.width, "height": widget.height})
        _, _, colours = describe_png(picture)
        self.assertGreaterEqual(colours, FEWEST_COLOURS_OF_A_PAINTED_WINDOW, "the widget is blank")

    def test_dragging_moves_the_widget(self):
        _, focus = open_widget(self.app)
        switch_to_page(self.app, focus)
        self.assertRefused(lambda: self.app.invoke("start_dragging"), NO_DRAG)

        start = the_widget()
        grab = (start.x + start.width // 4, start.y + start.height // 2)
        xdotool("mousemove", *grab)
        xdotool("mousedown", 1)
        try:
            self.assertIsNone(self.app.invoke("start_dragging"))
            for step in range(1, DRAG_STEPS + 1):
                xdotool("mousemove", grab[0] + DRAG_STEP[0] * step, grab[1] + DRAG_STEP[1] * step)
        finally:
            xdotool("mouseup", 1)
        moved = the_widget()
        self.assertEqual((moved.x - start.x, moved.y - start.y),
                         (DRAG_STEP[0] * DRAG_STEPS, DRAG_STEP[1] * DRAG_STEPS))

    def test_each_window_is_refused_the_other_windows_commands(self):
        _, focus = open_widget(self.app)
        for command, args in [("focus_widget_action", {"action": "open"}), ("focus_widget_action", {"action": "hide"}),
                              ("start_dragging", {})]:
            with self.subTest(window="main", command=command):
                self.assertRefused(lambda: self.app.invoke(command, args), NOT_ALLOWED)
        switch_to_page(self.app, focus)
        for command, args in [("set_focus_widget", {"active": False}), ("schedule_focus", {"deadline": None}),
                              ("notify", {"title": "x", "body": "y"})]:
            with self.subTest(window="focus", command=command):
                self.assertRefused(lambda: self.app.invoke(command, args), NOT_ALLOWED)
        the_widget()

    def test_hide_closes_the_widget_and_leaves_the_main_window(self):
        _, focus = open_widget(self.app)
        switch_to_page(self.app, focus)
        self.app.session.execute(_INVOKE_AND_LEAVE, "focus_widget_action", {"action": "hide"})
        wait_until(lambda: not toplevel_windows(FOCUS_TITLE), "the widget to close")
        self.assertEqual(self.app.session.window_handles(), [self.main_handle])
        self.assertEqual(len(toplevel_windows(MAIN_TITLE)), 1)
        self.assertTrue(process_running(self.app.pid))


class FocusWidgetActionTest(AppTestCase):
    @classmethod
    def setUpClass(cls):
        if not FIXTURE_BIN.exists():
            raise AssertionError(f"no fixture build of the host at {FIXTURE_BIN}: build the host's tests")
        super().setUpClass()

    def received_events(self, app, handle):
        switch_to_page(app, handle)
        return app.evaluate("window.receivedHostEvents")

    def test_actions_reach_the_main_windows_page_only(self):
        with running_app(self.driver, FIXTURE_BIN) as app:
            main, focus = open_widget(app)
            switch_to_page(app, focus)
            actions = ["open", "seal", "abort"]
            for action in actions:
                self.assertIsNone(app.invoke("focus_widget_action", {"action": action}))
            self.assertRefused(lambda: app.invoke("focus_widget_action", {"action": "close"}), "Unknown action")

            self.assertEqual(self.received_events(app, focus), [])
            self.assertEqual(self.received_events(app, main),
                             [{"name": ACTION_EVENT, "detail": action} for action in actions])

    def test_open_brings_back_a_closed_main_window_and_delivers_the_action(self):
        with running_app(self.driver, FIXTURE_BIN) as app:
            main, focus = open_widget(app)
            app.session.close_window()
            wait_until(lambda: app.session.window_handles() == [focus], "the main window to close")
            self.assertEqual(toplevel_windows(MAIN_TITLE), [])
            self.assertTrue(process_running(app.pid), "the process ended with the widget still open")

            switch_to_page(app, focus)
            self.assertIsNone(app.invoke("focus_widget_action", {"action": "open"}))
            rebuilt = new_handle(app, [focus])
            self.assertEqual(self.received_events(app, rebuilt), [{"name": ACTION_EVENT, "detail": "open"}])
            self.assertEqual(app.evaluate("window.__TEVRA_WINDOW__"), "main")
            self.assertEqual(len(toplevel_windows(MAIN_TITLE)), 1)

    def test_the_process_ends_with_its_last_window(self):
        with running_app(self.driver, FIXTURE_BIN) as app:
            _, focus = open_widget(app)
            app.session.close_window()
            switch_to_page(app, focus)
            self.assertTrue(process_running(app.pid))
            app.session.execute(_INVOKE_AND_LEAVE, "focus_widget_action", {"action": "hide"})
            wait_until(lambda: not process_running(app.pid), "the process to end with its last window")


if __name__ == "__main__":
    unittest.main()
