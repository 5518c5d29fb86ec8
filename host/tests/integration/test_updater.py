"""The updater's commands in the real app, called from the main window's
page through the bridge. What they do against an update service is tested
through the updater's own driver (host/tests/update); here: they are there,
the main window may use them, and they check what they are given without
going to the network."""

from app import AppTestCase, running_app

INVALID_TIMEOUT = "Invalid timeout"
UNKNOWN_UPDATE = "Unknown update"


class UpdaterCommandsTest(AppTestCase):
    def test_the_main_window_reaches_the_updater(self):
        with running_app(self.driver) as app:
            for timeout in (0, -1, 300_001):
                self.assertRefused(lambda: app.invoke("update_check", {"timeout_ms": timeout}), INVALID_TIMEOUT)
            self.assertRefused(lambda: app.invoke("update_download_and_install", {"rid": 1}), UNKNOWN_UPDATE)
            self.assertRefused(lambda: app.invoke("update_close", {"rid": 1}), UNKNOWN_UPDATE)
            self.assertRefused(lambda: app.invoke("update_check", {}), 'Missing argument "timeout_ms"')
