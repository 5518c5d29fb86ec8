"""Start-up benchmark: tevra next to a bare WebKitGTK window, measured the
same way in the same run, with the runs of the two programs interleaved so
that the machine's drift falls on both.

Cold start: each run gets fresh HOME and XDG directories (no WebKit caches).
WebKitWebDriver starts the program through a bash wrapper that writes
$EPOCHREALTIME just before it execs the program, so the driver's own start-up
is not counted. The page's first contentful paint is read afterwards, once the
memory sample is taken, as performance.timeOrigin plus the paint entry's
startTime (both wall-clock milliseconds): reading it after the paint cannot
move it. Cold start = paint time - launch stamp.

Memory: the proportional set size (Pss in /proc/PID/smaps_rollup) of the
program's process and every process below it (the WebKit web, network and
other helper processes), summed, 2 s after the launch stamp.

Sizes: the executables as built and without their debug sections; the
client's initial JavaScript, i.e. the module script of client/dist/index.html
with its modulepreloads and everything they import statically, each file
gzip-compressed at level 9.

Usage: bench.py TEVRA BASELINE CLIENT_DIST LOG_DIR
"""

import gzip
import html.parser
import os
import posixpath
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "tests/integration"))
from app import program_environment  # noqa: E402
from webdriver import Driver  # noqa: E402

RUNS = 5
MEMORY_SAMPLE_DELAY_S = 2.0
AUTOMATION_SWITCH = "--automation"
GZIP_LEVEL = 9
TARGET_START_RATIO = 1.3
TARGET_MEMORY_RATIO = 1.2
TARGET_INITIAL_JS_BYTES = 200_000
LAUNCHER_SCRIPT = 'printf %s "$EPOCHREALTIME" >"$1"; shift; exec "$@"'

# Waits for the paint entry (already there, or still to come) and answers
# its wall-clock time together with the page's address.
_READ_FIRST_CONTENTFUL_PAINT = """
const done = arguments[arguments.length - 1];
const answer = (entry) => done({ url: location.href, paintMs: performance.timeOrigin + entry.startTime });
const observer = new PerformanceObserver((list) => {
  const entry = list.getEntriesByName('first-contentful-paint')[0];
  if (entry) { observer.disconnect(); answer(entry); }
});
observer.observe({ type: 'paint', buffered: true });
"""


def descendants_and_self(pid):
    parents = {}
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            try:
                with open(f"/proc/{entry}/stat") as stat:
                    parents[int(entry)] = int(stat.read().rsplit(")", 1)[1].split()[1])
            except OSError:
                continue
    tree, frontier = [pid], [pid]
    while frontier:
        children = [child for child, parent in parents.items() if parent in frontier]
        tree += children
        frontier = children
    return tree


def pss_kib(pid):
    try:
        with open(f"/proc/{pid}/smaps_rollup") as rollup:
            for line in rollup:
                if line.startswith("Pss:"):
                    return int(line.split()[1])
    except (FileNotFoundError, ProcessLookupError):
        pass
    return 0


class Program:
    def __init__(self, name, binary):
        self.name = name
        self.binary = Path(binary)
        self.start_ms = []
        self.pss_mib = []

    def measure_once(self, work_dir, log_path):
        home = work_dir / "home"
        environment = program_environment(HOME=str(home), XDG_DATA_HOME=str(home / ".local/share"),
                                          XDG_CONFIG_HOME=str(home / ".config"), XDG_CACHE_HOME=str(home / ".cache"))
        stamp_path = work_dir / "launch-stamp"
        with Driver(environment, log_path) as driver:
            session = driver.new_session("/bin/bash", ["-c", LAUNCHER_SCRIPT, "launcher", str(stamp_path),
                                                       str(self.binary), AUTOMATION_SWITCH])
            try:
                launched_s = float(stamp_path.read_text().replace(",", "."))
                (program_pid,) = driver.child_pids()
                time.sleep(max(0.0, launched_s + MEMORY_SAMPLE_DELAY_S - time.time()))
                self.pss_mib.append(sum(pss_kib(pid) for pid in descendants_and_self(program_pid)) / 1024)
                paint = session.execute_async(_READ_FIRST_CONTENTFUL_PAINT)
            finally:
                session.end()
        self.start_ms.append(paint["paintMs"] - launched_s * 1000)
        return paint["url"]


def stripped_size(binary):
    with tempfile.NamedTemporaryFile() as stripped:
        subprocess.run(["strip", "--strip-debug", "-o", stripped.name, str(binary)], check=True)
        return os.path.getsize(stripped.name)


class _InitialScripts(html.parser.HTMLParser):
    def __init__(self):
        super().__init__()
        self.paths = []

    def handle_starttag(self, tag, attrs):
        attributes = dict(attrs)
        if tag == "script" and attributes.get("type") == "module" and attributes.get("src"):
            self.paths.append(attributes["src"])
        if tag == "link" and attributes.get("rel") == "modulepreload" and attributes.get("href"):
            self.paths.append(attributes["href"])


# Static import and re-export clauses of built modules; a dynamic import( is
# not one of them.
_STATIC_IMPORT = re.compile(r"""\b(?:import|export)\s*(?:[^"'();]*?\bfrom\s*)?["']([^"']+\.js)["']""")


def initial_javascript(dist):
    """The files of the client's first load and their gzip sizes."""
    parser = _InitialScripts()
    parser.feed((dist / "index.html").read_text())
    pending = [posixpath.normpath(posixpath.join("/", path)) for path in parser.paths]
    sizes = {}
    while pending:
        path = pending.pop()
        if path in sizes:
            continue
        source = (dist / path.lstrip("/")).read_bytes()
        sizes[path] = len(gzip.compress(source, GZIP_LEVEL))
        for imported in _STATIC_IMPORT.findall(source.decode("utf-8")):
            if imported.startswith((".", "/")):
                pending.append(posixpath.normpath(posixpath.join(posixpath.dirname(path), imported)))
    return sizes


def verdict(value, target):
    return "within target" if value <= target else "OVER TARGET"


def main(tevra_bin, baseline_bin, client_dist, log_dir):
    baseline = Program("baseline", baseline_bin)
    tevra = Program("tevra", tevra_bin)
    log_dir = Path(log_dir)
    log_dir.mkdir(parents=True, exist_ok=True)
    with tempfile.TemporaryDirectory(prefix="tevra-bench.") as scratch:
        for run in range(RUNS):
            order = (baseline, tevra) if run % 2 == 0 else (tevra, baseline)
            for program in order:
                work_dir = Path(scratch) / f"{program.name}-{run}"
                work_dir.mkdir()
                url = program.measure_once(work_dir, log_dir / f"{program.name}-{run}.log")
                print(f"run {run + 1}/{RUNS} {program.name:8} start {program.start_ms[-1]:7.0f} ms"
                      f"  PSS {program.pss_mib[-1]:6.1f} MiB  ({url})", flush=True)
                shutil.rmtree(work_dir)

    start = {p.name: statistics.median(p.start_ms) for p in (baseline, tevra)}
    memory = {p.name: statistics.median(p.pss_mib) for p in (baseline, tevra)}
    start_ratio = start["tevra"] / start["baseline"]
    memory_ratio = memory["tevra"] / memory["baseline"]
    scripts = initial_javascript(Path(client_dist))
    initial_js = sum(scripts.values())

    print()
    print(f"{'figure':44} {'baseline':>12} {'tevra':>12} {'ratio':>7}  target")
    print(f"{'cold start to first contentful paint, median':44} {start['baseline']:9.0f} ms {start['tevra']:9.0f} ms"
          f" {start_ratio:7.2f}  <= {TARGET_START_RATIO} x: {verdict(start_ratio, TARGET_START_RATIO)}")
    print(f"{'PSS of the process tree after 2 s, median':44} {memory['baseline']:8.1f} MiB {memory['tevra']:8.1f} MiB"
          f" {memory_ratio:7.2f}  <= {TARGET_MEMORY_RATIO} x: {verdict(memory_ratio, TARGET_MEMORY_RATIO)}")
    for label, size in [("executable size", os.path.getsize), ("executable size without debug info", stripped_size)]:
        print(f"{label:44} {size(baseline.binary) / 1024:8.0f} KiB {size(tevra.binary) / 1024:8.0f} KiB")
    print(f"{'client initial JavaScript, gzip':44} {'':>12} {initial_js:9d} B {'':>7}"
          f"  <= {TARGET_INITIAL_JS_BYTES} B: {verdict(initial_js, TARGET_INITIAL_JS_BYTES)}")
    for path, size in sorted(scripts.items()):
        print(f"    {path} {size} B")


if __name__ == "__main__":
    main(*sys.argv[1:])
