"""Starts tevra, waits until the client has painted, and writes a PNG of its
main window as the X server shows it. Run inside a desktop session (see
scripts/screenshot-app.sh)."""

import sys
import tempfile
from pathlib import Path

from app import running_app, start_driver
from window_capture import capture_settled_area


def main(out_path):
    with tempfile.TemporaryDirectory(prefix="tevra-capture.") as scratch, \
            start_driver(Path(scratch) / "driver.log") as driver, \
            running_app(driver) as app:
        app.wait_until_client_rendered()
        Path(out_path).write_bytes(capture_settled_area(app.session.window_rect()))


if __name__ == "__main__":
    main(sys.argv[1])
