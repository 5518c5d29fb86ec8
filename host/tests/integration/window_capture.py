"""Pictures of an app window as the X server shows it (not the web view's own
rendering): what a user would see."""

import subprocess
import time

CAPTURE_TIMEOUT_S = 10
CAPTURE_INTERVAL_S = 0.25


def capture_window(title):
    """A PNG of the top-level window titled TITLE."""
    return subprocess.run(["import", "-window", title, "png:-"], check=True, capture_output=True).stdout


def capture_settled_window(title):
    """Captures the window until two captures in a row are the same, so that
    the picture is not taken halfway through drawing; a page that never
    stands still (a blinking caret) gets its last capture."""
    deadline = time.monotonic() + CAPTURE_TIMEOUT_S
    previous = capture_window(title)
    while True:
        time.sleep(CAPTURE_INTERVAL_S)
        current = capture_window(title)
        if current == previous or time.monotonic() > deadline:
            return current
        previous = current


def describe_png(png):
    """Width, height and number of distinct colours of a PNG."""
    output = subprocess.run(["identify", "-format", "%w %h %k", "png:-"], input=png,
                            check=True, capture_output=True, text=False).stdout.decode()
    width, height, colours = (int(field) for field in output.split())
    return width, height, colours
