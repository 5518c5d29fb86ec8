"""A small W3C WebDriver client for WebKitWebDriver: start a driver, open a
session on a WebKitGTK program, run scripts in its page, end the session."""

import json
import os
import socket
import subprocess
import time
import urllib.error
import urllib.request

DRIVER_BINARY = "WebKitWebDriver"
DRIVER_READY_TIMEOUT_S = 10
REQUEST_TIMEOUT_S = 60
SCRIPT_TIMEOUT_MS = 20_000


# The driver listens on loopback: never go through a proxy from the environment.
_DIRECT = urllib.request.build_opener(urllib.request.ProxyHandler({}))


class WebDriverError(Exception):
    """An error answer of the driver: `error` is the W3C error code."""

    def __init__(self, error, message):
        super().__init__(f"{error}: {message}")
        self.error = error
        self.message = message


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


class Driver:
    """One WebKitWebDriver process. The programs it starts inherit its
    environment, so a different environment needs a driver of its own."""

    def __init__(self, env, log_path):
        port = free_port()
        self.base_url = f"http://127.0.0.1:{port}"
        self.log_path = log_path
        self._log = open(log_path, "wb")
        self.process = subprocess.Popen(
            [DRIVER_BINARY, f"--port={port}"],
            env=env, stdin=subprocess.DEVNULL, stdout=self._log, stderr=subprocess.STDOUT)
        try:
            self._wait_until_ready()
        except Exception:
            self.close()
            raise

    def _wait_until_ready(self):
        deadline = time.monotonic() + DRIVER_READY_TIMEOUT_S
        while True:
            try:
                if self.request("GET", "/status")["ready"]:
                    return
            except (OSError, WebDriverError):
                pass
            if self.process.poll() is not None:
                raise RuntimeError(f"{DRIVER_BINARY} exited with status {self.process.returncode}")
            if time.monotonic() > deadline:
                raise TimeoutError(f"{DRIVER_BINARY} was not ready within {DRIVER_READY_TIMEOUT_S} s")
            time.sleep(0.05)

    def request(self, method, path, body=None):
        data = None if body is None else json.dumps(body).encode()
        request = urllib.request.Request(self.base_url + path, data=data, method=method,
                                         headers={"Content-Type": "application/json"})
        try:
            with _DIRECT.open(request, timeout=REQUEST_TIMEOUT_S) as response:
                return json.load(response)["value"]
        except urllib.error.HTTPError as failure:
            value = json.load(failure)["value"]
            raise WebDriverError(value.get("error"), value.get("message")) from None

    def new_session(self, binary, args):
        """Starts BINARY with ARGS and opens a session on it."""
        capabilities = {
            "webkitgtk:browserOptions": {"binary": binary, "args": list(args)},
            "timeouts": {"script": SCRIPT_TIMEOUT_MS},
        }
        value = self.request("POST", "/session", {"capabilities": {"alwaysMatch": capabilities}})
        return Session(self, value["sessionId"])

    def output(self):
        """What the driver and the programs it started have printed so far."""
        return self.log_path.read_text(errors="replace")

    def child_pids(self):
        """The processes the driver started (the programs under test)."""
        children = []
        for entry in os.listdir("/proc"):
            if not entry.isdigit():
                continue
            try:
                with open(f"/proc/{entry}/stat") as stat:
                    fields = stat.read().rsplit(")", 1)[1].split()
            except OSError:
                continue
            if int(fields[1]) == self.process.pid:
                children.append(int(entry))
        return children

    def close(self):
        self.process.terminate()
        try:
            self.process.wait(timeout=DRIVER_READY_TIMEOUT_S)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        self._log.close()

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()


class Session:
    """A WebDriver session: one running program and its top-level page."""

    def __init__(self, driver, session_id):
        self._driver = driver
        self._path = f"/session/{session_id}"

    def _request(self, method, path, body=None):
        return self._driver.request(method, self._path + path, body)

    def navigate(self, url):
        self._request("POST", "/url", {"url": url})

    def execute(self, script, *args):
        """Runs SCRIPT as a function body; its return value comes back."""
        return self._request("POST", "/execute/sync", {"script": script, "args": list(args)})

    def execute_async(self, script, *args):
        """Runs SCRIPT as a function body whose last argument is the callback
        that answers the call."""
        return self._request("POST", "/execute/async", {"script": script, "args": list(args)})

    def window_rect(self):
        """The current window's position and outer size on the screen:
        {x, y, width, height}."""
        return self._request("GET", "/window/rect")

    def window_handles(self):
        return self._request("GET", "/window/handles")

    def switch_to_window(self, handle):
        self._request("POST", "/window", {"handle": handle})

    def close_window(self):
        """Closes the current window, as its page's window.close() would."""
        self._request("DELETE", "/window")

    def end(self):
        self._request("DELETE", "")

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.end()
