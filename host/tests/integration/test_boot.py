"""Start-up: the main window shows the booted client, served from the app's
own origin under its content security policy."""

import re
import unittest

from app import APP_URL, CLIENT_RENDERED, AppTestCase, running_app, wait_until
from window_capture import capture_settled_area, describe_png

# Nothing listens here; the app only has to carry the value into its page and
# its policy.
API_ORIGIN_OVERRIDE = "http://127.0.0.1:47123"
DOCUMENT_TITLE = "tevra"
MAIN_WINDOW_INNER_SIZE = (1280, 860)
# A window left blank has one colour; text and its antialiasing bring dozens.
FEWEST_COLOURS_OF_A_PAINTED_WINDOW = 16
BOOT_FAILURE_TEXT = "Não foi possível iniciar o app"
POLICY_DIRECTIVES = ["default-src", "script-src", "style-src", "img-src", "font-src",
                     "connect-src", "media-src", "frame-src", "object-src", "base-uri"]
NONCE_PLACEHOLDER = "__TEVRA_CSP_NONCE__"
# How WebKit prints a policy violation when the page console goes to stdout.
POLICY_VIOLATION_MARK = "CONSOLE SECURITY"

# Each probe tries to run a script in its own way and marks window.__probes
# when it ran; policy violations are collected meanwhile.
_SCRIPT_PROBES = """
const done = arguments[arguments.length - 1];
const pageNonce = document.querySelector('script[nonce]')?.nonce ?? '';
const violations = [];
document.addEventListener('securitypolicyviolation', (event) => violations.push(event.effectiveDirective));
window.__probes = {};
const mark = (name) => `window.__probes[${JSON.stringify(name)}] = true;`;
const addScript = (name, nonce) => {
  const script = document.createElement('script');
  if (nonce !== undefined) script.nonce = nonce;
  script.textContent = mark(name);
  document.head.append(script);
};
addScript('page nonce', pageNonce);
addScript('no nonce');
addScript('wrong nonce', 'AAAAAAAAAAAAAAAAAAAAAA==');
const button = document.createElement('button');
button.setAttribute('onclick', mark('inline handler'));
document.body.append(button);
button.click();
button.remove();
setTimeout(() => done({ pageNonce, ran: Object.keys(window.__probes), violations }), 500);
"""

_FETCH_TEXT = """
const [path, done] = arguments;
fetch(path).then(async (response) => done({
  status: response.status,
  contentType: response.headers.get('content-type'),
  policy: response.headers.get('content-security-policy'),
  body: await response.text(),
}), (error) => done({ error: String(error) }));
"""


def without_nonces(document):
    return re.sub(r'nonce="[^"]*"', 'nonce=""', document)


def parse_policy(policy):
    """Directive name -> list of sources, in the order of the header."""
    directives = {}
    for directive in policy.split("; "):
        name, *sources = directive.split(" ")
        directives[name] = sources
    return directives


class BootTest(AppTestCase):
    APP_ENVIRONMENT = {"TEVRA_API_ORIGIN": API_ORIGIN_OVERRIDE}

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.app = cls.enterClassContext(running_app(cls.driver))
        cls.app.wait_until_client_rendered()
        cls.console_at_boot = cls.driver.output()

    def fetch(self, path):
        response = self.app.session.execute_async(_FETCH_TEXT, path)
        self.assertNotIn("error", response, f"fetch {path}")
        return response

    def test_main_window_shows_the_booted_client(self):
        page = self.app.evaluate("""{
            url: location.href,
            title: document.title,
            lang: document.documentElement.lang,
            windowLabel: window.__TEVRA_WINDOW__,
            rootText: document.getElementById('root').innerText,
        }""")
        self.assertTrue(page["url"].startswith(APP_URL), page["url"])
        self.assertEqual(page["title"], DOCUMENT_TITLE)
        self.assertEqual(page["lang"], "pt-BR")
        self.assertEqual(page["windowLabel"], "main")
        self.assertNotIn(BOOT_FAILURE_TEXT, page["rootText"])

    def test_boot_breaks_no_policy_rule(self):
        violations = [line for line in self.console_at_boot.splitlines() if POLICY_VIOLATION_MARK in line]
        self.assertEqual(violations, [])
        # The console does reach the log: a script without a nonce shows up.
        marks_before = self.driver.output().count(POLICY_VIOLATION_MARK)
        self.app.session.execute("const script = document.createElement('script');"
                                 "script.textContent = '0'; document.head.append(script);")
        wait_until(lambda: self.driver.output().count(POLICY_VIOLATION_MARK) > marks_before,
                   "the refused script to reach the app's console log")

    def test_window_shows_the_client_on_screen(self):
        # With no window manager in the session the window has no frame, so
        # its outer size is its inner size.
        rect = self.app.session.window_rect()
        self.assertEqual((rect["width"], rect["height"]), MAIN_WINDOW_INNER_SIZE)
        _, _, colours = describe_png(capture_settled_area(rect))
        self.assertGreaterEqual(colours, FEWEST_COLOURS_OF_A_PAINTED_WINDOW)

    def test_page_cannot_relabel_its_window(self):
        label = self.app.evaluate("(() => { try { window.__TEVRA_WINDOW__ = 'focus'; } catch {} "
                                  "return window.__TEVRA_WINDOW__; })()")
        self.assertEqual(label, "main")

    def test_policy_runs_only_scripts_with_the_page_nonce(self):
        result = self.app.session.execute_async(_SCRIPT_PROBES)
        self.assertTrue(result["pageNonce"], "the module script carries no nonce")
        self.assertNotEqual(result["pageNonce"], NONCE_PLACEHOLDER)
        for probe, expected_to_run in [("page nonce", True), ("no nonce", False),
                                       ("wrong nonce", False), ("inline handler", False)]:
            with self.subTest(probe=probe):
                self.assertEqual(probe in result["ran"], expected_to_run)
        self.assertEqual(len(result["violations"]), 3, result["violations"])
        for directive in result["violations"]:
            self.assertTrue(directive.startswith("script-src"), directive)

    def test_policy_header_and_document_agree_on_a_fresh_nonce(self):
        nonces = []
        for _ in range(2):
            response = self.fetch("/")
            policy = parse_policy(response["policy"])
            self.assertEqual(list(policy), POLICY_DIRECTIVES)
            script_nonces = [s for s in policy["script-src"] if s.startswith("'nonce-")]
            self.assertEqual(len(script_nonces), 1, policy["script-src"])
            self.assertIn(script_nonces[0], policy["style-src"])
            nonce = script_nonces[0][len("'nonce-"):-1]
            self.assertNotIn(NONCE_PLACEHOLDER, response["body"])
            self.assertIn(f'nonce="{nonce}"', response["body"])
            nonces.append(nonce)
        self.assertNotEqual(nonces[0], nonces[1], "the nonce is reused between responses")

    def test_api_origin_override_reaches_page_and_policy(self):
        policy = parse_policy(self.fetch("/")["policy"])
        self.assertIn(API_ORIGIN_OVERRIDE, policy["connect-src"])
        self.assertIn(API_ORIGIN_OVERRIDE, policy["media-src"])
        self.assertEqual(self.app.evaluate("window.__TEVRA_CONFIG__.apiOrigin"), API_ORIGIN_OVERRIDE)

    def test_paths_outside_the_asset_table_answer_the_shell_document(self):
        shell_document = without_nonces(self.fetch("/index.html")["body"])
        for path in ["/", "/assets/missing-0000.js", "/some/deep/route?tab=2", "/assets/..%2f..%2fetc%2fpasswd"]:
            with self.subTest(path=path):
                response = self.fetch(path)
                self.assertEqual(response["status"], 200)
                self.assertTrue(response["contentType"].startswith("text/html"), response["contentType"])
                self.assertIsNotNone(response["policy"])
                self.assertEqual(without_nonces(response["body"]), shell_document)

    def test_assets_are_served_decompressed_without_the_policy(self):
        module_path = self.app.evaluate(
            "new URL(document.querySelector('script[type=module][src]').src).pathname")
        response = self.fetch(module_path)
        self.assertEqual(response["status"], 200)
        self.assertIn("javascript", response["contentType"])
        self.assertIsNone(response["policy"])
        self.assertGreater(len(response["body"]), 0)
        self.assertNotIn("<!doctype html>", response["body"][:100].lower())

    def test_reload_on_a_hash_route_boots_again(self):
        self.app.session.navigate(APP_URL + "#/some/route")
        self.app.evaluate("(window.__beforeReload = true, location.reload(), true)")
        self.app.wait_for(f"!window.__beforeReload && document.readyState === 'complete' && {CLIENT_RENDERED}")
        self.assertEqual(self.app.evaluate("location.hash"), "#/some/route")
        self.assertEqual(self.app.evaluate("window.__TEVRA_WINDOW__"), "main")


if __name__ == "__main__":
    unittest.main()
