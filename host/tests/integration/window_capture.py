"""Pictures of a part of the screen as the X server shows it (not the web
view's own rendering): what a user would see."""

import subprocess
import time

CAPTURE_TIMEOUT_S = 10
CAPTURE_INTERVAL_S = 0.25


def capture_area(rect):
    """A PNG of the screen area RECT ({x, y, width, height})."""
    geometry = f"{rect['width']}x{rect['height']}+{rect['x']}+{rect['y']}"
    return subprocess.run(["import", "-window", "root", "-crop", geometry, "+repage", "png:-"],
                          check=True, capture_output=True).stdout


def capture_settled_area(rect):
    """Captures RECT until two captures in a row are the same, so that the
    picture is not taken halfway through drawing; a page that never stands
    still (a blinking caret) gets its last capture."""
    deadline = time.monotonic() + CAPTURE_TIMEOUT_S
    previous = capture_area(rect)
    while True:
        time.sleep(CAPTURE_INTERVAL_S)
        current = capture_area(rect)
        if current == previous or time.monotonic() > deadline:
            return current
        previous = current


def describe_png(png):
    """Width, height and number of distinct colours of a PNG."""
    output = subprocess.run(["identify", "-format", "%w %h %k", "png:-"], input=png,
                            check=True, capture_output=True).stdout.decode()
    width, height, colours = (int(field) for field in output.split())
    return width, height, colours
