"""A session store that cannot be read is an error, never an empty vault: the
page gets the host's error text and the client says the session could not be
restored instead of showing a signed-out app."""

import unittest

from app import AppTestCase, HostTestCase, driver_log_path, running_app, start_driver
from secret_service import bare_session_bus, locked_login_keyring, stored_session_texts

RESTORE_FAILED = "Could not restore session"
SAVE_FAILED = "Could not save session"
REMOVE_FAILED = "Could not remove session"
STORE_UNAVAILABLE = "Credential store unavailable"
CLIENT_RESTORE_FAILED = "Não foi possível restaurar sua sessão. Entre novamente."
UNREACHABLE_BUS_ADDRESS = "unix:path=/nonexistent/tevra-test-bus"


class UnreachableSecretServiceTest(HostTestCase):
    def assert_every_session_command_fails(self, app):
        for command, args, failure in [("read_session", {}, RESTORE_FAILED),
                                       ("write_session", {"value": "unsaved"}, SAVE_FAILED),
                                       ("delete_session", {}, REMOVE_FAILED)]:
            with self.subTest(command=command):
                text = self.assertRefused(lambda: app.invoke(command, args))
                self.assertIn(text, [failure, STORE_UNAVAILABLE])

    def test_without_a_secret_service_on_the_bus(self):
        with bare_session_bus() as address, \
                start_driver(driver_log_path("no-secret-service"), DBUS_SESSION_BUS_ADDRESS=address) as driver, \
                running_app(driver) as app:
            app.wait_for_text(CLIENT_RESTORE_FAILED)
            self.assert_every_session_command_fails(app)

    def test_without_a_session_bus(self):
        with start_driver(driver_log_path("no-session-bus"), DBUS_SESSION_BUS_ADDRESS=UNREACHABLE_BUS_ADDRESS) as driver, \
                running_app(driver) as app:
            app.wait_for_text(CLIENT_RESTORE_FAILED)
            self.assert_every_session_command_fails(app)


class LockedKeyringTest(AppTestCase):
    def test_locked_keyring_fails_every_command_and_keeps_the_item(self):
        stored = "stored before the lock"
        with running_app(self.driver) as app:
            app.invoke("write_session", {"value": stored})

        with locked_login_keyring(), running_app(self.driver) as app:
            app.wait_for_text(CLIENT_RESTORE_FAILED)
            self.assertRefused(lambda: app.invoke("read_session"), RESTORE_FAILED)
            self.assertRefused(lambda: app.invoke("write_session", {"value": "written while locked"}), SAVE_FAILED)
            self.assertRefused(lambda: app.invoke("delete_session"), REMOVE_FAILED)

        self.assertEqual(stored_session_texts(), [stored])
        with running_app(self.driver) as app:
            self.assertEqual(app.invoke("read_session"), stored)
            app.invoke("delete_session")


if __name__ == "__main__":
    unittest.main()
