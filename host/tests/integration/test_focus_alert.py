"""The focus alert and the notification service of the real host, seen from
the main window's page and from the notification service on the session bus
(the desktop session's mock, which logs every call)."""

import os
import re
import time
import unittest

from app import AppTestCase, HostTestCase, driver_log_path, running_app, start_driver
from secret_service import bare_session_bus

ALERT = ("tevra", "Sessão de foco", "Seu tempo de foco terminou.")
INVALID_DEADLINE = "Invalid deadline"
MISTYPED_DEADLINE = 'Invalid argument "deadline": expected an integer or null'
NOTIFY_FAILED = "Could not send the notification"
NOTIFY_LOG_VARIABLE = "TEVRA_TEST_NOTIFY_LOG"
# Far enough apart that a thread of the wrong alert would show, near enough
# to keep the tests short.
FIRST_DEADLINE_MS = 1_500
SECOND_DEADLINE_MS = 3_000
# How long after a deadline an alert may take to reach the log.
DELIVERY_ALLOWANCE_S = 1.5
# The log's timestamps have three decimals.
LOG_ROUNDING_S = 0.001

# The mock logs a Notify call as
#   <seconds since 1970> Notify "<app>" <replaces id> "<icon>" "<title>" "<body>" [...] {...} <timeout>
_NOTIFY_LINE = re.compile(r'^(\d+\.\d+) Notify "(.*?)" \d+ ".*?" "(.*?)" "(.*?)" ')


class NotificationLog:
    """The Notify calls the notification service receives from now on."""

    def __init__(self):
        self.path = os.environ[NOTIFY_LOG_VARIABLE]
        self.start = os.path.getsize(self.path)

    def notifications(self):
        """(time in seconds, (app name, title, body)) of each call."""
        with open(self.path, encoding="utf-8") as log:
            log.seek(self.start)
            lines = log.read().splitlines()
        return [(float(match[1]), match.group(2, 3, 4)) for match in map(_NOTIFY_LINE.match, lines) if match]


def sleep_until(epoch_ms):
    time.sleep(max(0.0, epoch_ms / 1000 - time.time()))


class FocusAlertTest(AppTestCase):
    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.app = cls.enterClassContext(running_app(cls.driver))
        # The main window's client cancels any alert while it has no focus session;
        # it does so once it has started, so the tests schedule theirs after that.
        cls.app.wait_until_client_started()

    def tearDown(self):
        self.app.invoke("schedule_focus", {"deadline": None})

    def schedule_in(self, delay_ms):
        """Schedules the alert DELAY_MS from now (by the page's clock);
        answers the deadline."""
        deadline = self.app.evaluate("Date.now()") + delay_ms
        self.assertIsNone(self.app.invoke("schedule_focus", {"deadline": deadline}))
        return deadline

    def test_of_two_deadlines_only_the_later_alerts_and_not_before_it(self):
        log = NotificationLog()
        self.schedule_in(FIRST_DEADLINE_MS)
        second = self.schedule_in(SECOND_DEADLINE_MS)
        sleep_until(second + DELIVERY_ALLOWANCE_S * 1000)

        alerts = log.notifications()
        self.assertEqual([notification for _, notification in alerts], [ALERT])
        self.assertGreaterEqual(alerts[0][0], second / 1000 - LOG_ROUNDING_S)

    def test_a_refused_deadline_still_cancels_the_pending_alert(self):
        log = NotificationLog()
        pending = self.schedule_in(FIRST_DEADLINE_MS)
        past = self.app.evaluate("Date.now()") - 1_000
        self.assertRefused(lambda: self.app.invoke("schedule_focus", {"deadline": past}), INVALID_DEADLINE)
        sleep_until(pending + DELIVERY_ALLOWANCE_S * 1000)
        self.assertEqual(log.notifications(), [])

    def test_a_mistyped_deadline_is_refused_before_it_can_cancel_anything(self):
        log = NotificationLog()
        pending = self.schedule_in(FIRST_DEADLINE_MS)
        for deadline in ["soon", pending + 0.5]:
            with self.subTest(deadline=deadline):
                self.assertRefused(lambda: self.app.invoke("schedule_focus", {"deadline": deadline}),
                                   MISTYPED_DEADLINE)
        sleep_until(pending + DELIVERY_ALLOWANCE_S * 1000)
        self.assertEqual([notification for _, notification in log.notifications()], [ALERT])

    def test_notifications_are_granted_and_sent_as_tevra(self):
        log = NotificationLog()
        for args in [{}, {"ask": True}]:
            with self.subTest(args=args):
                self.assertEqual(self.app.invoke("notification_permission", args), "granted")
        self.assertIsNone(self.app.invoke("notify", {"title": "Pausa", "body": "Hora de alongar."}))
        self.assertEqual([notification for _, notification in log.notifications()],
                         [("tevra", "Pausa", "Hora de alongar.")])


class NoNotificationServiceTest(HostTestCase):
    def test_without_a_notification_service_notifications_are_denied(self):
        with bare_session_bus() as address, \
                start_driver(driver_log_path("no-notification-service"), DBUS_SESSION_BUS_ADDRESS=address) as driver, \
                running_app(driver) as app:
            self.assertEqual(app.invoke("notification_permission", {"ask": True}), "denied")
            self.assertRefused(lambda: app.invoke("notify", {"title": "Pausa", "body": ""}), NOTIFY_FAILED)


if __name__ == "__main__":
    unittest.main()
