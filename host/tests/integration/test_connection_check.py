"""The client's connection check in the real host, against a real
tevra-server: proves that the content security policy lets the page reach
the API origin and that the server answers the app origin's CORS."""

import os
import re
import socket
import subprocess
import tempfile
import unittest
from pathlib import Path

from app import APP_URL, REPO_ROOT, AppTestCase, program_environment, running_app, wait_until
from window_capture import capture_settled_area

SERVER_BIN = Path(os.environ.get("TEVRA_SERVER_BIN", REPO_ROOT / "build/server/tevra-server"))
LISTENING_LINE = re.compile(r"tevra-server listening on (http://\S+)")
SERVER_START_TIMEOUT_S = 20
CONNECTION_CHECK_URL = APP_URL + "#/native-check"
CHECK_BUTTON = "Verificar conexão"
CONNECTED_TEXT = "Conexão disponível. Cadastro público aberto."
UNREACHABLE_TEXT = "Não foi possível acessar a API nesta origem. Verifique conexão e CORS."

_CLICK_BUTTON = """
const [label] = arguments;
const button = [...document.querySelectorAll('button')].find((b) => b.textContent.trim() === label);
if (!button) return false;
button.click();
return true;
"""


def start_server(data_dir):
    """A fresh tevra-server on a free loopback port; answers the process and its origin."""
    server = subprocess.Popen([str(SERVER_BIN), "--port", "0", "--data-dir", data_dir],
                              stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True,
                              env=program_environment())
    line = server.stdout.readline()
    match = LISTENING_LINE.search(line)
    if not match:
        server.kill()
        raise AssertionError(f"tevra-server did not start: {line!r}")
    return server, match.group(1)


def unused_loopback_origin():
    """An origin on a loopback port that nothing listens on."""
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return f"http://127.0.0.1:{probe.getsockname()[1]}"


def run_check(app):
    app.session.navigate(CONNECTION_CHECK_URL)
    wait_until(lambda: app.session.execute(_CLICK_BUTTON, CHECK_BUTTON), f"the button {CHECK_BUTTON!r}")


class ConnectionCheckTest(AppTestCase):
    @classmethod
    def setUpClass(cls):
        data_dir = cls.enterClassContext(tempfile.TemporaryDirectory())
        cls.server, cls.api_origin = start_server(data_dir)
        cls.addClassCleanup(cls.server.wait)
        cls.addClassCleanup(cls.server.terminate)
        cls.APP_ENVIRONMENT = {"TEVRA_API_ORIGIN": cls.api_origin}
        super().setUpClass()
        cls.app = cls.enterClassContext(running_app(cls.driver))

    def test_reports_the_server_reachable_with_public_sign_up(self):
        run_check(self.app)
        self.app.wait_for_text(CONNECTED_TEXT)
        self.assertIn(self.api_origin + "/api/v1", self.app.evaluate("document.body.innerText"))
        picture = capture_settled_area(self.app.session.window_rect())
        Path(os.environ["TEVRA_TEST_LOG_DIR"], "connection-check.png").write_bytes(picture)



class UnreachableServerTest(AppTestCase):
    APP_ENVIRONMENT = {"TEVRA_API_ORIGIN": unused_loopback_origin()}

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.app = cls.enterClassContext(running_app(cls.driver))

    def test_reports_the_server_unreachable(self):
        run_check(self.app)
        self.app.wait_for_text(UNREACHABLE_TEXT)


if __name__ == "__main__":
    unittest.main()
