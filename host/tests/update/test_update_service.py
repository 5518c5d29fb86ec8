"""The host's updater against a real HTTPS update service on 127.0.0.1: a
certificate authority made with openssl for this run, packages signed with
minisign, and tevra-update-driver running the updater with its real HTTPS
client, signature check and installers."""

import base64
import json
import os
import platform
import shutil
import ssl
import stat
import subprocess
import tempfile
import threading
import time
import unittest
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from pathlib import Path

REPO_ROOT = Path(__file__).resolve().parents[3]
DRIVER = os.environ["TEVRA_UPDATE_DRIVER"]
MINISIGN = os.environ["TEVRA_MINISIGN"]
OPENSSL = os.environ["TEVRA_OPENSSL"]
RUNNING_VERSION = json.loads((REPO_ROOT / "config/deployment.json").read_text())["version"]
PLATFORM_KEY = f"linux-{platform.machine()}"
DRIVER_TIMEOUT_S = 60
UPDATE_PATH = "/api/desktop-updates"

NO_USABLE_ANSWER = "No update service gave a usable answer"
TIMED_OUT = "The update check timed out"
SIGNED_FOR_ANOTHER_VERSION = "The update is signed for another version"
VERSION_NOT_SIGNED = "The update's signature does not name its version"
SIGNATURE_INVALID = "The update's signature is not valid"
INSTALL_CANCELLED = "The installation was cancelled"

# The new version of a portable build: any real executable will do.
NEW_EXECUTABLE = Path("/bin/true").read_bytes()
NEW_DEB = b"!<arch>\ndebian-binary   0           0     0     100644  4         `\n2.0\n"


def run(*command, **kwargs):
    return subprocess.run(command, check=True, capture_output=True, **kwargs)


class Route:
    """What one path answers: a status, headers, a body, after a delay. A body
    without its length runs until the connection closes."""

    def __init__(self, status=200, body=b"", headers=None, delay_s=0, with_length=True):
        self.status, self.body, self.headers, self.delay_s = status, body, headers or {}, delay_s
        self.with_length = with_length


class QuietServer(ThreadingHTTPServer):
    """Connections the updater drops on purpose (a refused certificate, a body
    past its limit) are expected here, not errors."""

    daemon_threads = True

    def handle_error(self, request, client_address):
        pass


class Service:
    """An HTTP(S) server on 127.0.0.1 answering from a table of routes and
    recording the paths asked."""

    def __init__(self, tls_context=None):
        self.routes = {}
        self.asked = []
        service = self

        class Handler(BaseHTTPRequestHandler):
            def do_GET(self):
                service.asked.append(self.path)
                route = service.routes.get(self.path, Route(404))
                time.sleep(route.delay_s)
                self.send_response(route.status)
                for name, value in route.headers.items():
                    self.send_header(name, value)
                if route.with_length:
                    self.send_header("Content-Length", str(len(route.body)))
                self.end_headers()
                self.wfile.write(route.body)

            def log_message(self, *args):
                pass

        self.server = QuietServer(("127.0.0.1", 0), Handler)
        if tls_context:
            self.server.socket = tls_context.wrap_socket(self.server.socket, server_side=True)
        scheme = "https" if tls_context else "http"
        self.origin = f"{scheme}://127.0.0.1:{self.server.server_address[1]}"
        threading.Thread(target=self.server.serve_forever, daemon=True).start()

    def url(self, path):
        return self.origin + path

    def stop(self):
        self.server.shutdown()
        self.server.server_close()


def make_certificates(directory):
    """A CA and a certificate for 127.0.0.1 signed by it; answers the CA's
    PEM path and the server's TLS context."""
    ca_key, ca_pem = directory / "ca.key", directory / "ca.pem"
    key, csr, pem = directory / "server.key", directory / "server.csr", directory / "server.pem"
    extensions = directory / "server.ext"
    ec = ["-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:P-256", "-nodes"]
    run(OPENSSL, "req", "-x509", *ec, "-keyout", ca_key, "-out", ca_pem, "-days", "1",
        "-subj", "/CN=tevra update test CA")
    run(OPENSSL, "req", *ec, "-keyout", key, "-out", csr, "-subj", "/CN=127.0.0.1")
    extensions.write_text("subjectAltName=IP:127.0.0.1\nbasicConstraints=CA:FALSE\nextendedKeyUsage=serverAuth\n")
    run(OPENSSL, "x509", "-req", "-in", csr, "-CA", ca_pem, "-CAkey", ca_key, "-CAcreateserial",
        "-out", pem, "-days", "1", "-extfile", extensions)
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(pem, key)
    return ca_pem, context


class UpdateService(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.directory = Path(tempfile.mkdtemp(prefix="tevra-update-service-"))
        cls.ca_pem, tls = make_certificates(cls.directory)
        cls.public_key_file = cls.directory / "release.pub"
        cls.secret_key_file = cls.directory / "release.key"
        run(MINISIGN, "-G", "-W", "-p", cls.public_key_file, "-s", cls.secret_key_file)
        cls.https = Service(tls)
        cls.plain = Service()

    @classmethod
    def tearDownClass(cls):
        cls.https.stop()
        cls.plain.stop()
        shutil.rmtree(cls.directory)

    def setUp(self):
        for service in (self.https, self.plain):
            service.routes.clear()
            service.asked.clear()
        self.scratch = Path(tempfile.mkdtemp(dir=self.directory))
        self.executable = self.scratch / "tevra"
        self.executable.write_bytes(b"\x7fELF tevra " + RUNNING_VERSION.encode())
        self.executable.chmod(0o755)
        self.old_executable = self.executable.read_bytes()

    # The service's content.

    def sign(self, package, trusted_comment, legacy=False):
        path = self.scratch / "package"
        path.write_bytes(package)
        run(MINISIGN, "-S", "-s", self.secret_key_file, "-m", path, "-x", f"{path}.minisig", "-t", trusted_comment,
            *(["-l"] if legacy else []))
        return Path(f"{path}.minisig").read_text()

    def publish(self, version, package=NEW_EXECUTABLE, signed_version=None, comment=None, served=None, legacy=False,
                path=UPDATE_PATH, package_url=None):
        """Serves a manifest for VERSION at PATH and its package, signed
        with COMMENT (by default one naming SIGNED_VERSION, by default
        VERSION); SERVED replaces the package bytes after signing."""
        if comment is None:
            comment = f"timestamp:{int(time.time())}\tfile:tevra\tversion:{signed_version or version}"
        package_path = f"/packages/tevra-{version}"
        manifest = {
            "version": version,
            "notes": "Correções e melhorias",
            "pub_date": "2024-05-01T12:00:00Z",
            "platforms": {PLATFORM_KEY: {"url": package_url or self.https.url(package_path),
                                         "signature": self.sign(package, comment, legacy)}},
        }
        self.https.routes[path] = Route(200, json.dumps(manifest).encode(), {"Content-Type": "application/json"})
        self.https.routes[package_path] = Route(200, served if served is not None else package)

    # The updater.

    def driver(self, endpoints, install=False, ca=True, timeout_ms=15000, debian=None):
        command = [DRIVER, "--public-key", self.public_key_b64(), "--timeout-ms", str(timeout_ms)]
        for endpoint in endpoints:
            command += ["--endpoint", endpoint]
        if ca:
            command += ["--ca-file", str(self.ca_pem)]
        command += ["--debian", debian] if debian else ["--portable", str(self.executable)]
        if install:
            command.append("--install")
        environment = {name: value for name, value in os.environ.items() if not name.lower().endswith("_proxy")}
        done = subprocess.run(command, capture_output=True, text=True, timeout=DRIVER_TIMEOUT_S, env=environment)
        self.assertEqual(done.returncode, 0, done.stderr)
        return json.loads(done.stdout)

    def public_key_b64(self):
        return base64.b64encode(self.public_key_file.read_bytes()).decode()

    def assert_running_version_stays(self):
        self.assertEqual(self.executable.read_bytes(), self.old_executable)
        self.assertEqual(sorted(p.name for p in self.scratch.iterdir() if p.name.startswith(".tevra")), [])

    # The cases.

    def test_the_running_version_or_an_older_one_offers_nothing(self):
        for version in (RUNNING_VERSION, "v" + RUNNING_VERSION, "1.0.13", "0.9.0"):
            with self.subTest(version=version):
                self.publish(version)
                self.assertEqual(self.driver([self.https.url(UPDATE_PATH)]), {"check": None})

    def test_a_failing_first_endpoint_leaves_the_offer_to_the_second(self):
        self.https.routes["/first" + UPDATE_PATH] = Route(500, b"Internal Server Error")
        self.publish("1.0.15", path="/second" + UPDATE_PATH)
        report = self.driver([self.https.url("/first" + UPDATE_PATH), self.https.url("/second" + UPDATE_PATH)])
        offer = report["check"]
        self.assertEqual((offer["version"], offer["currentVersion"]), ("1.0.15", RUNNING_VERSION))
        self.assertEqual((offer["date"], offer["body"]), ("2024-05-01T12:00:00Z", "Correções e melhorias"))
        self.assertEqual(offer["raw"]["version"], "1.0.15")
        self.assertEqual(self.https.asked, ["/first" + UPDATE_PATH, "/second" + UPDATE_PATH])

    def test_no_update_and_no_usable_answer(self):
        self.https.routes[UPDATE_PATH] = Route(204)
        self.assertEqual(self.driver([self.https.url(UPDATE_PATH)]), {"check": None})
        self.https.routes[UPDATE_PATH] = Route(200, b"<html>em manutencao</html>")
        self.assertEqual(self.driver([self.https.url(UPDATE_PATH)]), {"check": {"error": NO_USABLE_ANSWER}})

    def test_a_signed_update_replaces_the_portable_executable(self):
        for legacy in (False, True):
            with self.subTest(legacy=legacy):
                self.executable.write_bytes(self.old_executable)
                self.publish("v1.0.15", legacy=legacy)
                report = self.driver([self.https.url(UPDATE_PATH)], install=True)
                self.assertEqual(report["install"], None)
                self.assertEqual(self.executable.read_bytes(), NEW_EXECUTABLE)
                self.assertEqual(stat.S_IMODE(self.executable.stat().st_mode), 0o755)
                self.assertEqual(subprocess.run([self.executable]).returncode, 0)

    def test_packages_that_fail_the_signature_rule_are_not_installed(self):
        changed = bytearray(NEW_EXECUTABLE)
        changed[-1] ^= 1
        cases = {
            "signed for version 1.0.16": (dict(signed_version="1.0.16"), SIGNED_FOR_ANOTHER_VERSION),
            "no version in the trusted comment": (dict(comment="timestamp:1\tfile:tevra"), VERSION_NOT_SIGNED),
            "changed after signing": (dict(served=bytes(changed)), SIGNATURE_INVALID),
        }
        for name, (publication, refusal) in cases.items():
            with self.subTest(name):
                self.publish("1.0.15", **publication)
                report = self.driver([self.https.url(UPDATE_PATH)], install=True)
                self.assertEqual(report["check"]["version"], "1.0.15")
                self.assertEqual(report["install"], {"error": refusal})
                self.assert_running_version_stays()

    def test_plain_http_is_never_asked(self):
        self.plain.routes[UPDATE_PATH] = Route(200, b'{"version": "1.0.15"}')
        report = self.driver([self.plain.url(UPDATE_PATH)])
        self.assertEqual(report, {"check": {"error": NO_USABLE_ANSWER}})

        self.publish("1.0.15", package_url=self.plain.url("/packages/tevra-1.0.15"))
        report = self.driver([self.https.url(UPDATE_PATH)])
        self.assertEqual(report, {"check": {"error": NO_USABLE_ANSWER}})
        self.assertEqual(self.plain.asked, [])

    def test_redirects_are_followed_only_while_they_stay_https(self):
        self.publish("1.0.15", path="/moved" + UPDATE_PATH)
        self.plain.routes[UPDATE_PATH] = self.https.routes["/moved" + UPDATE_PATH]
        self.https.routes["/to-https"] = Route(302, headers={"Location": "/moved" + UPDATE_PATH})
        self.https.routes["/to-http"] = Route(301, headers={"Location": self.plain.url(UPDATE_PATH)})

        self.assertEqual(self.driver([self.https.url("/to-https")])["check"]["version"], "1.0.15")
        self.assertEqual(self.driver([self.https.url("/to-http")]), {"check": {"error": NO_USABLE_ANSWER}})
        self.assertEqual(self.plain.asked, [])

    def test_a_certificate_from_an_unknown_authority_is_refused(self):
        self.publish("1.0.15")
        self.assertEqual(self.driver([self.https.url(UPDATE_PATH)], ca=False), {"check": {"error": NO_USABLE_ANSWER}})

    def test_an_oversized_answer_is_not_a_manifest(self):
        manifest = {"version": "1.0.15", "notes": "x" * (2 * 1024 * 1024), "url": self.https.url("/p"),
                    "signature": "s"}
        self.https.routes[UPDATE_PATH] = Route(204)
        for with_length in (True, False):
            with self.subTest(with_length=with_length):
                self.https.routes["/huge"] = Route(200, json.dumps(manifest).encode(), with_length=with_length)
                self.assertEqual(self.driver([self.https.url("/huge"), self.https.url(UPDATE_PATH)]), {"check": None})

    def test_the_check_ends_at_its_time_out(self):
        self.https.routes["/slow"] = Route(204, delay_s=5)
        started = time.monotonic()
        report = self.driver([self.https.url("/slow"), self.https.url("/slow")], timeout_ms=1000)
        self.assertEqual(report, {"check": {"error": TIMED_OUT}})
        self.assertLess(time.monotonic() - started, 4)
        self.assertEqual(self.https.asked, ["/slow"])

    def test_a_debian_package_goes_to_apt_get_through_the_elevation_program(self):
        record = self.scratch / "elevated"
        elevate = self.scratch / "fake-pkexec"
        elevate.write_text(
            "#!/bin/sh\n"
            f'printf "%s\\n" "$@" > {record}/args\n'
            f'for last; do :; done; cp "$last" {record}/package; ls -ld "$(dirname "$last")" > {record}/dir\n'
            f"exit $(cat {record}/status)\n")
        elevate.chmod(0o755)
        record.mkdir()
        for status, answer in ((126, {"error": INSTALL_CANCELLED}), (0, None)):
            with self.subTest(status=status):
                (record / "status").write_text(str(status))
                self.publish("1.0.15", package=NEW_DEB)
                report = self.driver([self.https.url(UPDATE_PATH)], install=True, debian=str(elevate))
                self.assertEqual(report["install"], answer)
                arguments = (record / "args").read_text().splitlines()
                self.assertEqual(arguments[:3], ["/usr/bin/apt-get", "install", "-y"])
                self.assertEqual((record / "package").read_bytes(), NEW_DEB)
                self.assertFalse(Path(arguments[3]).exists(), "the staged package is removed afterwards")
                self.assertTrue((record / "dir").read_text().startswith("drwxr-xr-x"))

        self.publish("1.0.15")  # a portable build's package is not a Debian package
        report = self.driver([self.https.url(UPDATE_PATH)], install=True, debian=str(elevate))
        self.assertEqual(report["install"], {"error": "The update is not a package for this installation"})


if __name__ == "__main__":
    unittest.main(verbosity=2)
