"""The real tevra executable, started and driven through WebKitWebDriver: its
page, the host bridge as the page sees it, and the process behind it."""

import contextlib
import json
import os
import time
import unittest
from pathlib import Path

from webdriver import Driver

REPO_ROOT = Path(__file__).resolve().parents[3]
TEVRA_BIN = Path(os.environ.get("TEVRA_BIN", REPO_ROOT / "build/host/tevra"))
AUTOMATION_SWITCH = "--automation"
BRIDGE_HANDLER = "tevra"
WAIT_TIMEOUT_S = 20
POLL_INTERVAL_S = 0.1
CLIENT_RENDERED = "document.getElementById('root')?.childElementCount > 0"
# Past the session restore: the app root and its focus controller are mounted.
CLIENT_STARTED = CLIENT_RENDERED + " && document.querySelector('.boot-screen') === null"
# Set by the desktop session for the tests that lock and unlock the keyring;
# the programs under test never see it.
KEYRING_PASSWORD_VARIABLE = "TEVRA_TEST_KEYRING_PASSWORD"
LOOPBACK_HOSTS = "127.0.0.1,localhost"

with open(REPO_ROOT / "config/deployment.json") as deployment_file:
    DEPLOYMENT = json.load(deployment_file)
APP_ORIGIN = DEPLOYMENT["appOrigin"]
APP_URL = APP_ORIGIN + "/"


class HostError(Exception):
    """The host refused a call; the text is the host's error text."""


# Both scripts settle the page's promise into a plain object, so that a
# rejection comes back as data instead of a WebDriver script error.
_INVOKE_SCRIPT = """
const [command, args, done] = arguments;
window.__TEVRA_IPC__.invoke(command, args).then(
  (value) => done({ resolved: true, value }),
  (error) => done({ resolved: false, isError: error instanceof Error, message: String(error?.message ?? error) }));
"""
_POST_SCRIPT = f"""
const [message, done] = arguments;
window.webkit.messageHandlers.{BRIDGE_HANDLER}.postMessage(message).then(
  (value) => done({{ resolved: true, value }}),
  (error) => done({{ resolved: false, isError: error instanceof Error, message: String(error?.message ?? error) }}));
"""


def _settled_value(outcome):
    if outcome["resolved"]:
        return outcome.get("value")
    if not outcome["isError"]:
        raise AssertionError(f"the promise was rejected with a non-Error value: {outcome['message']!r}")
    raise HostError(outcome["message"])


def process_running(pid):
    """True while PID exists and is not a zombie waiting to be reaped."""
    try:
        with open(f"/proc/{pid}/stat") as stat:
            return stat.read().rsplit(")", 1)[1].split()[0] != "Z"
    except FileNotFoundError:
        return False


def wait_until(condition, what, timeout=WAIT_TIMEOUT_S):
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            raise AssertionError(f"timed out after {timeout} s waiting for {what}")
        time.sleep(POLL_INTERVAL_S)


class App:
    """One running tevra process and the page of its main window."""

    def __init__(self, session, pid):
        self.session = session
        self.pid = pid

    def evaluate(self, expression):
        return self.session.execute(f"return ({expression});")

    def wait_for(self, expression, timeout=WAIT_TIMEOUT_S):
        """Polls a page expression until it is truthy; answers its value."""
        return wait_until(lambda: self.evaluate(expression), expression, timeout)

    def wait_for_text(self, text, timeout=WAIT_TIMEOUT_S):
        """Waits until the page shows TEXT."""
        self.wait_for(f"document.body.innerText.includes({json.dumps(text)})", timeout)

    def wait_until_client_rendered(self):
        """Waits until the client has rendered into its root element, its
        fonts have loaded and two more frames have been drawn."""
        self.wait_for(CLIENT_RENDERED)
        self.session.execute_async("const done = arguments[0]; document.fonts.ready.then("
                                   "() => requestAnimationFrame(() => requestAnimationFrame(() => done(true))));")

    def wait_until_client_started(self):
        """Waits until the client has rendered and restored its session, so
        that its focus controller has told the host it runs no session."""
        self.wait_until_client_rendered()
        self.wait_for(CLIENT_STARTED)

    def invoke(self, command, args=None):
        """Calls a host command the way the client does."""
        return _settled_value(self.session.execute_async(_INVOKE_SCRIPT, command, {} if args is None else args))

    def post_message(self, message):
        """Posts MESSAGE straight to the bridge's message handler."""
        return _settled_value(self.session.execute_async(_POST_SCRIPT, message))


def program_environment(**overrides):
    """This process's environment for a program under test, with OVERRIDES.
    Loopback is kept away from any proxy the environment names: the driver
    talks to the program, and the program to local servers, over loopback."""
    environment = {name: value for name, value in os.environ.items() if name != KEYRING_PASSWORD_VARIABLE}
    for name in ("no_proxy", "NO_PROXY"):
        environment[name] = ",".join(filter(None, [environment.get(name), LOOPBACK_HOSTS]))
    environment.update(overrides)
    return environment


def app_environment(**overrides):
    return program_environment(**{"TEVRA_CONSOLE_TO_STDOUT": "1", **overrides})


def start_driver(log_path, **environment):
    """A driver whose apps run with ENVIRONMENT; its output, the apps' page
    console included, goes to LOG_PATH."""
    return Driver(app_environment(**environment), log_path)


def driver_log_path(name):
    """Where a test's driver writes: the directory run.sh names."""
    directory = Path(os.environ["TEVRA_TEST_LOG_DIR"])
    directory.mkdir(parents=True, exist_ok=True)
    return directory / f"{name}.log"


@contextlib.contextmanager
def running_app(driver, binary=TEVRA_BIN):
    """Starts tevra (or another build of it, BINARY), waits until its page
    has loaded from the app's origin, and quits it (ending the session
    closes its windows) on leaving."""
    earlier_children = set(driver.child_pids())
    session = driver.new_session(str(binary), [AUTOMATION_SWITCH])
    try:
        started = set(driver.child_pids()) - earlier_children
        if len(started) != 1:
            raise AssertionError(f"expected one new tevra process, found {sorted(started)}")
        app = App(session, started.pop())
        app.wait_for(f"location.origin === {json.dumps(APP_ORIGIN)} && document.readyState === 'complete'")
        yield app
    finally:
        session.end()


class HostTestCase(unittest.TestCase):
    def assertRefused(self, call, expected_text=None):
        """CALL must be refused by the host with a non-empty error text
        (EXPECTED_TEXT if given); answers the text."""
        with self.assertRaises(HostError) as refusal:
            call()
        text = str(refusal.exception)
        self.assertTrue(text.strip(), "the refusal carries no error text")
        if expected_text is not None:
            self.assertEqual(text, expected_text)
        return text


class AppTestCase(HostTestCase):
    """Tests that start tevra through a driver of their own; APP_ENVIRONMENT
    is added to the environment the app runs with."""

    APP_ENVIRONMENT = {}

    @classmethod
    def setUpClass(cls):
        cls.driver = start_driver(driver_log_path(cls.__name__), **cls.APP_ENVIRONMENT)
        cls.addClassCleanup(cls.driver.close)
