"""The session vault, called from the main window's page through the bridge,
against the session's real Secret Service."""

import json
import unittest

from app import AppTestCase, process_running, running_app, wait_until
from secret_service import stored_session_texts

SESSION_LIMIT_BYTES = 16_384
TOO_LARGE = "Session too large"
SIGNED_IN_USER = {"user_id": "u-vault-1", "email": "ana@example.com", "name": "Ana Restaurada"}
SIGN_OUT_BUTTON = "Sair"


def session_record(token="vault-test-token"):
    return json.dumps({"token": token, "user": SIGNED_IN_USER})


class SessionRestartTest(AppTestCase):
    def test_session_survives_a_restart_and_delete_empties_the_vault(self):
        stored = session_record()
        with running_app(self.driver) as first:
            self.assertIsNone(first.invoke("write_session", {"value": stored}))
            first_pid = first.pid
        wait_until(lambda: not process_running(first_pid), "the first tevra process to end")
        self.assertEqual(stored_session_texts(), [stored])

        with running_app(self.driver) as second:
            self.assertNotEqual(second.pid, first_pid)
            self.assertEqual(second.invoke("read_session"), stored)
            # The client restored the record at boot: it is signed in as that user.
            second.wait_for_text(SIGNED_IN_USER["name"])
            second.wait_for(f"[...document.querySelectorAll('button')]"
                            f".some((button) => button.innerText.trim() === {json.dumps(SIGN_OUT_BUTTON)})")

            self.assertIsNone(second.invoke("delete_session"))
            self.assertIsNone(second.invoke("read_session"))
            self.assertEqual(stored_session_texts(), [])
            self.assertIsNone(second.invoke("delete_session"), "deleting an empty vault succeeds")


class SessionCommandsTest(AppTestCase):
    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.app = cls.enterClassContext(running_app(cls.driver))

    def setUp(self):
        self.app.invoke("delete_session")

    def test_write_replaces_the_one_stored_text(self):
        self.assertIsNone(self.app.invoke("read_session"))
        self.app.invoke("write_session", {"value": session_record("first")})
        self.app.invoke("write_session", {"value": session_record("second")})
        self.assertEqual(self.app.invoke("read_session"), session_record("second"))
        self.assertEqual(stored_session_texts(), [session_record("second")])

    def test_size_limit_counts_utf8_bytes(self):
        earlier = session_record()
        self.app.invoke("write_session", {"value": earlier})
        cases = [
            ("ascii at the limit", "a" * SESSION_LIMIT_BYTES, True),
            ("ascii one byte over", "a" * (SESSION_LIMIT_BYTES + 1), False),
            ("two-byte characters at the limit", "é" * (SESSION_LIMIT_BYTES // 2), True),
            ("two-byte characters one byte over", "é" * (SESSION_LIMIT_BYTES // 2) + "a", False),
            ("four-byte characters one byte over", "😀" * (SESSION_LIMIT_BYTES // 4) + "a", False),
        ]
        for name, value, accepted in cases:
            with self.subTest(name):
                self.app.invoke("write_session", {"value": earlier})
                if accepted:
                    self.assertIsNone(self.app.invoke("write_session", {"value": value}))
                    self.assertEqual(self.app.invoke("read_session"), value)
                else:
                    self.assertRefused(lambda: self.app.invoke("write_session", {"value": value}), TOO_LARGE)
                    self.assertEqual(self.app.invoke("read_session"), earlier, "a refused write touched the vault")

    def test_write_with_a_value_that_is_not_text_is_refused(self):
        earlier = session_record()
        self.app.invoke("write_session", {"value": earlier})
        for args in [{"value": 42}, {"value": None}, {"value": True}, {"value": ["a"]},
                     {"value": {"token": "t"}}, {}]:
            with self.subTest(args=args):
                text = self.assertRefused(lambda: self.app.invoke("write_session", args))
                self.assertNotEqual(text, TOO_LARGE)
        self.assertEqual(self.app.invoke("read_session"), earlier)

    def test_unknown_commands_are_refused(self):
        for command in ["no_such_command", "READ_SESSION", "read-session", "", "__proto__"]:
            with self.subTest(command=command):
                self.assertRefused(lambda: self.app.invoke(command))

    def test_malformed_messages_are_refused_and_the_bridge_keeps_working(self):
        stored = session_record()
        self.app.invoke("write_session", {"value": stored})
        for message in ["read_session", 42, None, True, [], ["read_session", {}],
                        {"args": {}}, {"command": 5, "args": {}},
                        {"command": "read_session", "args": "x"},
                        {"command": "read_session", "args": []},
                        {"command": "write_session", "args": "value"}]:
            with self.subTest(message=message):
                self.assertRefused(lambda: self.app.post_message(message))
        self.assertTrue(process_running(self.app.pid))
        self.assertEqual(self.app.post_message({"command": "read_session", "args": {}}), stored)


if __name__ == "__main__":
    unittest.main()
