"""The app's windows as the X server holds them (no window manager runs in
the test session, so every toplevel window is a child of the root window)."""

import re
import subprocess
from dataclasses import dataclass

# One line of `xwininfo -root -children`:
#   0x200023 "Sessão de foco": ("dev.tevra.app" "Dev.tevra.app")  460x64+924+12  +924+12
_CHILD_LINE = re.compile(r'^\s+(0x[0-9a-f]+) "(.*)": \(.*\)\s+(\d+)x(\d+)\+(-?\d+)\+(-?\d+)\s')
_ROOT_SIZE = re.compile(r"^\s*Width: (\d+)$.*^\s*Height: (\d+)$", re.MULTILINE | re.DOTALL)


@dataclass
class XWindow:
    id: str
    title: str
    width: int
    height: int
    x: int
    y: int

    def info(self):
        """`xwininfo` of this window: depth, map state, ..."""
        return _run("xwininfo", "-id", self.id)

    def properties(self):
        """The window's properties as `xprop` prints them, by name."""
        properties = {}
        for line in _run("xprop", "-id", self.id).splitlines():
            match = re.match(r"^([A-Z_][A-Z0-9_]*)\([A-Z0-9_]+\)(?: =|:)\s*(.*)$", line)
            if match:
                properties[match[1]] = match[2]
        return properties


def _run(*command):
    return subprocess.run(command, check=True, capture_output=True, text=True).stdout


def toplevel_windows(title):
    """The mapped toplevel windows named TITLE."""
    windows = []
    for line in _run("xwininfo", "-root", "-children").splitlines():
        match = _CHILD_LINE.match(line)
        if match and match[2] == title:
            window = XWindow(match[1], match[2], *(int(number) for number in match.group(3, 4, 5, 6)))
            if "Map State: IsViewable" in window.info():
                windows.append(window)
    return windows


def screen_size():
    width, height = _ROOT_SIZE.search(_run("xwininfo", "-root")).groups()
    return int(width), int(height)
