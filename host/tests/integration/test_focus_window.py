"""Only the main window reaches the session vault: the focus widget window,
opened by "set_focus_widget", is refused every session command."""

import unittest

from app import AppTestCase, running_app, wait_until


class FocusWindowSessionTest(AppTestCase):
    def test_session_commands_are_refused_from_the_focus_window(self):
        with running_app(self.driver) as app:
            # The client closes the widget while it has no focus session, once it has started.
            app.wait_until_client_started()
            stored = "kept by the main window"
            app.invoke("write_session", {"value": stored})
            main_handles = app.session.window_handles()
            app.invoke("set_focus_widget", {"active": True})
            focus_handle = wait_until(
                lambda: next((h for h in app.session.window_handles() if h not in main_handles), None),
                "the focus window to be reachable from the WebDriver session")
            app.session.switch_to_window(focus_handle)
            app.wait_for("window.__TEVRA_IPC__ && document.readyState === 'complete'")
            self.assertEqual(app.evaluate("window.__TEVRA_WINDOW__"), "focus")
            for command, args in [("read_session", {}), ("write_session", {"value": "from the widget"}),
                                  ("delete_session", {})]:
                with self.subTest(command=command):
                    self.assertRefused(lambda: app.invoke(command, args))

            app.session.switch_to_window(main_handles[0])
            self.assertEqual(app.invoke("read_session"), stored)
            app.invoke("delete_session")


if __name__ == "__main__":
    unittest.main()
