"""Starts tevra, waits until the client has painted and its scene has settled,
writes a PNG of its main window as the X server shows it, and prints which scene
the web view drew: the 3D one, or the flat one it falls back to without WebGL.
Run inside a desktop session (see scripts/screenshot-app.sh)."""

import sys
import tempfile
from pathlib import Path

from app import running_app, start_driver
from window_capture import capture_settled_area

# The 3D scene loads after the first paint; until then, or for good without
# WebGL, the stage shows the flat scene.
SCENE_SETTLED = ("document.querySelector('canvas.tess-gl') !== null"
                 " || document.querySelector('.tess.no-webgl') !== null")
SCENE_KIND = "document.querySelector('canvas.tess-gl') ? '3D (WebGL)' : 'flat (no-webgl)'"
SCENE_WAIT_S = 30


def main(out_path):
    with tempfile.TemporaryDirectory(prefix="tevra-capture.") as scratch, \
            start_driver(Path(scratch) / "driver.log") as driver, \
            running_app(driver) as app:
        app.wait_until_client_rendered()
        app.wait_for(SCENE_SETTLED, SCENE_WAIT_S)
        print(f"scene: {app.evaluate(SCENE_KIND)}")
        Path(out_path).write_bytes(capture_settled_area(app.session.window_rect()))


if __name__ == "__main__":
    main(sys.argv[1])
