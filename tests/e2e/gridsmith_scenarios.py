"""gridsmith.exe under Wine: it writes the four libraries beside itself in a folder whose name
holds spaces and non-ASCII letters, and the player started from there shows one of them; it
makes a missing --out folder, leaves a console's code page as it found it, waits for a held
library file until its deadline, removes the temporary files of runs that were killed, and
writes the bytes that the native gridsmith writes."""
import glob
import json
import os
import select
import shutil
import signal
import struct
import subprocess
import tempfile
import time

import harness
import library_scenarios
import resource_scenarios
from texts import TEXTS

LIBRARY_FILES = ["makkelijk.sdb", "gemiddeld.sdb", "moeilijk.sdb", "expert.sdb"]
TECHNIQUE_NAMES = ["-", "Naked single", "Hidden single", "Pointing / box-line", "Naked pair", "Hidden pair",
                   "Naked triple", "Hidden triple", "X-Wing", "Swordfish", "XY-Wing", "XYZ-Wing"]
HEADER_SIZE = 16
RECORD_SIZE = 164
CHECKOUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
NATIVE_GRIDSMITH = os.path.normpath(os.path.join(CHECKOUT, "build", "native", "gridsmith", "gridsmith"))


def run_gridsmith(session, folder, *arguments):
    """Runs the copy of gridsmith.exe in folder and gives its exit status and its output.
    The output goes through a file: Wine's background processes could hold a pipe open."""
    with tempfile.TemporaryFile() as output:
        result = subprocess.run(["wine", os.path.join(folder, "gridsmith.exe"), *arguments], cwd=folder,
                                env=session.env, stdout=output, stderr=output, timeout=300)
        output.seek(0)
        return result.returncode, output.read().decode("utf-8", errors="replace")


def start_gridsmith(session, folder, *arguments):
    """Starts the copy of gridsmith.exe in folder; its output goes to a file, read by finish."""
    output = tempfile.TemporaryFile()
    process = subprocess.Popen(["wine", os.path.join(folder, "gridsmith.exe"), *arguments], cwd=folder,
                               env=session.env, stdout=output, stderr=output)
    return process, output


def finish(process, output, timeout=60):
    """The exit status and the output of a gridsmith.exe from start_gridsmith, once it has ended."""
    try:
        status = process.wait(timeout=timeout)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()
        raise AssertionError(f"gridsmith.exe still ran {timeout} s later") from None
    output.seek(0)
    text = output.read().decode("utf-8", errors="replace")
    output.close()
    return status, text


def install_tool(session, name):
    path = os.path.join(session.build_dir, name)
    assert os.path.isfile(path), f"{path} is missing: build the windows preset first"
    return path


def gridsmith_folder(session, prefix):
    """A fresh run folder with a copy of gridsmith.exe."""
    folder = harness.make_run_folder(session, prefix)
    shutil.copy(install_tool(session, "gridsmith.exe"), folder)
    return folder


def temporary_files(folder):
    return sorted(os.path.basename(path) for path in glob.glob(os.path.join(folder, "*.tmp")))


class HeldFile:
    """hold_file.exe holding a file open without sharing, as the player does while it reads, until
    release."""

    def __init__(self, session, path):
        self.process = subprocess.Popen(["wine", install_tool(session, "hold_file.exe"), path], env=session.env,
                                        stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        ready, _, _ = select.select([self.process.stdout], [], [], 30)
        line = self.process.stdout.readline().decode() if ready else ""
        if not line.startswith("held by process "):
            self.release()
            raise AssertionError(f"hold_file.exe did not hold {path}: {line!r}")
        self.process_id = int(line.split()[-1])

    def release(self):
        if self.process.poll() is None:
            self.process.stdin.close()
            try:
                self.process.wait(timeout=20)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        self.process.stdout.close()


def wait_for_file(folder, pattern, size=None, timeout=60):
    """The name of the first file in folder that matches pattern (and has size bytes)."""
    def found():
        for path in glob.glob(os.path.join(folder, pattern)):
            if size is None or os.path.getsize(path) == size:
                return os.path.basename(path)
        return None
    return harness.wait_until(f"a file {pattern} in {folder}", found, timeout=timeout, interval=0.01)


def stored_record(path, number):
    """The given count and technique code of the record with 1-based number."""
    with open(path, "rb") as f:
        f.seek(HEADER_SIZE + RECORD_SIZE * (number - 1) + 162)
        return struct.unpack("BB", f.read(2))


def generated_library_scenario(session, exe_name):
    gridsmith = os.path.join(session.build_dir, "gridsmith.exe")
    assert os.path.isfile(gridsmith), f"{gridsmith} is missing: build the windows preset first"
    dlls = resource_scenarios.imported_dlls(gridsmith)
    assert dlls and dlls <= resource_scenarios.WINDOWS_DLLS, f"imports beyond Windows' own DLLs: {sorted(dlls)}"
    # A console program that loads user32 or gdi32 gets no logoff or shutdown event.
    assert not dlls & {"user32.dll", "gdi32.dll", "shell32.dll"}, f"gridsmith.exe imports {sorted(dlls)}"
    texts = TEXTS[exe_name]
    folder = harness.make_run_folder(session, "Gridsmith mäp ü-")
    shutil.copy(gridsmith, folder)
    # No --out: the libraries go beside the executable, where the player looks first.
    status, output = run_gridsmith(session, folder, "--count", "20", "--seed", "8")
    assert status == 0, f"gridsmith.exe ended with status {status}: {output}"
    for name in LIBRARY_FILES:
        path = os.path.join(folder, name)
        assert os.path.isfile(path), f"{name} was not written; gridsmith said: {output}"
        harness.assert_equal(os.path.getsize(path), HEADER_SIZE + 20 * RECORD_SIZE, f"size of {name}")
    status, output = run_gridsmith(session, folder, "check", *LIBRARY_FILES)
    assert status == 0, f"gridsmith.exe check found a fault: {output}"

    program = harness.start_program(session, exe_name, folder=folder)
    number = library_scenarios.loaded_title(session, program, texts["levels"][0])
    assert 1 <= number <= 20, f"puzzle #{number} of a library of 20"
    given_count, technique = stored_record(os.path.join(folder, "makkelijk.sdb"), number)
    assert technique in (1, 2), f"an Easy puzzle stored with technique {technique}"

    def info_shown():
        window = harness.main_window(session, program)
        harness.assert_equal(library_scenarios.info_panel(window)["text"],
                             texts["info"].format(given_count, TECHNIQUE_NAMES[technique]), "info panel")
    harness.eventually(info_shown)


def out_folder_scenario(session):
    """--out makes a missing folder with its parents, relative or absolute; a file in the way is
    named."""
    folder = gridsmith_folder(session, "Gridsmith out-")
    with open(os.path.join(folder, "ü-file"), "w") as f:
        f.write("in the way")
    absolute = "z:" + os.path.join(folder, "abs ü", "x", "y").replace("/", "\\")
    for out, made in (("new ü\\deeper\\", os.path.join(folder, "new ü", "deeper")),
                      (absolute, os.path.join(folder, "abs ü", "x", "y"))):
        status, text = run_gridsmith(session, folder, "--out", out, "--level", "easy", "--count", "1", "--seed", "2")
        harness.assert_equal(status, 0, f"exit status for --out {out} ({text})")
        assert f"gridsmith created the folder {out} and wrote 1 library into it" in text, text
        assert os.path.isfile(os.path.join(made, "makkelijk.sdb")), f"no library in {made}: {text}"
    for out, message in (("ü-file", "gridsmith: ü-file is not a folder"),
                         (r"ü-file\sub\deeper", r"gridsmith: cannot create the folder ü-file\sub\deeper: ü-file is not a folder")):
        status, text = run_gridsmith(session, folder, "--out", out)
        harness.assert_equal((status, text.strip()), (1, message), f"--out {out}")


def console_run(session, folder, command, ctrl_c_when=None):
    """Runs the command line in a console of its own whose output code page is 850, as from a
    user's cmd window; gives console_run.exe's report: status, code pages, the lines shown."""
    arguments = ["--code-page", "850"] + (["--ctrl-c-when", ctrl_c_when] if ctrl_c_when else [])
    with tempfile.TemporaryFile() as output:
        subprocess.run(["wine", install_tool(session, "console_run.exe"), *arguments, command], cwd=folder,
                       env=session.env, stdout=output, stderr=output, timeout=120)
        output.seek(0)
        text = output.read().decode("utf-8", errors="replace")
    try:
        return json.loads(text)
    except ValueError:
        raise AssertionError(f"console_run.exe: {text}") from None


def console_scenario(session):
    """Every way out of gridsmith.exe leaves the console's code page as the user set it, and
    messages show their letters whatever that code page."""
    folder = gridsmith_folder(session, "Gridsmith console-")
    with open(os.path.join(folder, "ü-file"), "w") as f:
        f.write("in the way")
    easy = os.path.join(folder, "makkelijk.sdb")
    cases = [
        ("success", "gridsmith.exe --out . --level easy --count 2 --seed 1", None, 0, None),
        ("a failure", "gridsmith.exe --out ü-file", None, 1, "gridsmith: ü-file is not a folder"),
        ("a bad command line", "gridsmith.exe --frobnicate", None, 2, "gridsmith: unknown option '--frobnicate'"),
        ("Ctrl+C", "gridsmith.exe --out . --level easy --count 2000000000", "makkelijk.sdb.*.tmp", 130,
         "gridsmith: interrupted; .\\makkelijk.sdb is left as it was"),
    ]
    for name, command, ctrl_c_when, status, line in cases:
        before = open(easy, "rb").read() if os.path.exists(easy) else None
        report = console_run(session, folder, command, ctrl_c_when)
        harness.assert_equal(report["status"], status, f"{name}: exit status ({report['screen']})")
        harness.assert_equal((report["codePageBefore"], report["codePageAfter"]), (850, 850),
                             f"{name}: the console's code page before and after")
        if line:
            assert line in report["screen"], f"{name}: {line!r} is not among the lines shown: {report['screen']}"
        if ctrl_c_when:
            harness.assert_equal(open(easy, "rb").read(), before, "the Easy library after Ctrl+C")
        harness.assert_equal(temporary_files(folder), [], f"{name}: temporary files left")


def held_library_scenario(session):
    """The rename over a library file that a player holds open is retried until a deadline of
    two seconds: a hold of half a second only delays the run; a longer one fails it cleanly."""
    folder = gridsmith_folder(session, "Gridsmith held-")
    library = os.path.join(folder, "makkelijk.sdb")
    old = b"the old library"
    with open(library, "wb") as f:
        f.write(old)
    complete = HEADER_SIZE + 2 * RECORD_SIZE

    holder = HeldFile(session, library)
    try:
        process, output = start_gridsmith(session, folder, "--out", ".", "--level", "easy", "--count", "2", "--seed", "1")
        wait_for_file(folder, "makkelijk.sdb.*.tmp", size=complete)  # written: the rename is being tried
        time.sleep(0.5)
        assert process.poll() is None, "gridsmith.exe replaced a library file that was held open"
    finally:
        holder.release()
    status, text = finish(process, output)
    harness.assert_equal(status, 0, f"exit status after a hold of 0.5 s ({text})")
    harness.assert_equal(os.path.getsize(library), complete, "size of the new library")

    with open(library, "wb") as f:
        f.write(old)
    holder = HeldFile(session, library)
    try:
        process, output = start_gridsmith(session, folder, "--out", ".", "--level", "easy", "--count", "2", "--seed", "1")
        wait_for_file(folder, "makkelijk.sdb.*.tmp", size=complete)
        started = time.monotonic()
        status, text = finish(process, output)
        waited = time.monotonic() - started
    finally:
        holder.release()
    harness.assert_equal(status, 1, f"exit status when the file stays held ({text})")
    assert "cannot replace .\\makkelijk.sdb" in text and "still after 2 seconds" in text, f"the message: {text}"
    assert 1.5 <= waited <= 10, f"gridsmith.exe gave up {waited:.1f} s after its file was written, not 2 s"
    harness.assert_equal(open(library, "rb").read(), old, "the held library")
    harness.assert_equal(temporary_files(folder), [], "temporary files left")


def stale_files_scenario(session):
    """A run removes the temporary file of a killed run, and keeps the one that a process holds,
    the one whose writer still runs and every other file."""
    folder = gridsmith_folder(session, "Gridsmith stale-")
    process, output = start_gridsmith(session, folder, "--out", ".", "--level", "easy", "--count", "2000000000")
    killed = wait_for_file(folder, "makkelijk.sdb.*.tmp")
    process.send_signal(signal.SIGKILL)  # as a closed console does under Wine, or Task Manager
    finish(process, output)
    harness.assert_equal(temporary_files(folder), [killed], "what the killed run left")
    writer = killed.split(".")[2].split("-")[0]
    held = f"expert.sdb.{writer}-1.tmp"
    others = [f"notes.txt.{writer}-0.tmp", f"moeilijk.sdb.{writer}-0.tmp.old"]
    for name in [held] + others:
        with open(os.path.join(folder, name), "w") as f:
            f.write(name)
    holder = HeldFile(session, os.path.join(folder, held))
    running = f"gemiddeld.sdb.{holder.process_id}-0.tmp"
    with open(os.path.join(folder, running), "w") as f:
        f.write(running)
    try:
        status, text = run_gridsmith(session, folder, "--out", ".", "--level", "hard", "--count", "1")
    finally:
        holder.release()
    harness.assert_equal(status, 0, f"exit status ({text})")
    assert f"gridsmith: removed {killed}, left by a run that has ended" in text, text
    harness.assert_equal(sorted(os.listdir(folder)),
                         sorted(["gridsmith.exe", "moeilijk.sdb", held, running] + others), "the folder afterwards")


def same_bytes_scenario(session):
    """The same seed and count give the same files under Windows as on Linux."""
    assert os.path.isfile(NATIVE_GRIDSMITH), \
        f"{NATIVE_GRIDSMITH} is missing: build the native preset (scripts/build native) to compare with it"
    folder = gridsmith_folder(session, "Gridsmith bytes-")
    arguments = ["--count", "40", "--seed", "20261216", "--quiet"]
    status, text = run_gridsmith(session, folder, "--out", ".", "--threads", "2", *arguments)
    harness.assert_equal(status, 0, f"gridsmith.exe's exit status ({text})")
    with tempfile.TemporaryDirectory() as native:
        subprocess.run([NATIVE_GRIDSMITH, "--out", native, "--threads", "1", *arguments], check=True, timeout=300)
        for name in LIBRARY_FILES:
            with open(os.path.join(folder, name), "rb") as windows, open(os.path.join(native, name), "rb") as linux:
                assert windows.read() == linux.read(), f"{name} differs between gridsmith.exe and the native gridsmith"


def missing_share_scenario(session):
    """--out under a share that is not there names the share, the first folder it would have to
    make, not the server above it."""
    folder = gridsmith_folder(session, "Gridsmith share-")
    status, text = run_gridsmith(session, folder, "--out", r"\\server\share\sudoku\levels", "--count", "1")
    harness.assert_equal(status, 1, f"exit status ({text})")
    assert text.strip().startswith("gridsmith: cannot create the folder \\\\server\\share: "), text


def import_scenario(session):
    """gridsmith.exe imports a file with a byte-order mark, CRLF line ends and a non-ASCII name,
    names a refused line by file and number, writes what the native gridsmith writes from the same
    file, and adds nothing when the file is imported again."""
    assert os.path.isfile(NATIVE_GRIDSMITH), \
        f"{NATIVE_GRIDSMITH} is missing: build the native preset (scripts/build native) to compare with it"
    folder = gridsmith_folder(session, "Gridsmith import ü-")
    lines = ["# Saturday's puzzles",
             "003020600900305001001806400008102900700000008006708200002609500800203009005010300  easy",
             "",
             "4.....8.5.3..........7......2.....6.....8.4......1.......6.3.7.5..2.....1.4......  17 givens",
             "12345 not a puzzle"]
    name = "wéék.txt"
    text = ("\ufeff" + "\r\n".join(lines) + "\r\n").encode("utf-8")
    with open(os.path.join(folder, name), "wb") as f:
        f.write(text)
    status, output = run_gridsmith(session, folder, "import", name, "--out", ".")
    harness.assert_equal(status, 1, f"gridsmith.exe import's exit status ({output})")
    assert f"gridsmith: {name}:5: not 81 cells: the puzzle ends after 5" in output, output
    assert "Easy (makkelijk.sdb): 1 added, 1 puzzles now" in output, output
    assert "Medium (gemiddeld.sdb): 1 added, 1 puzzles now" in output, output
    harness.assert_equal(sorted(n for n in os.listdir(folder) if n.endswith(".sdb")), ["gemiddeld.sdb", "makkelijk.sdb"],
                         "the libraries written")
    status, output = run_gridsmith(session, folder, "check", "makkelijk.sdb", "gemiddeld.sdb")
    assert status == 0, f"gridsmith.exe check found a fault: {output}"
    with tempfile.TemporaryDirectory() as native:
        path = os.path.join(native, name)
        with open(path, "wb") as f:
            f.write(text)
        subprocess.run([NATIVE_GRIDSMITH, "import", path, "--out", native], capture_output=True, timeout=300)
        for library in ["makkelijk.sdb", "gemiddeld.sdb"]:
            with open(os.path.join(folder, library), "rb") as windows, open(os.path.join(native, library), "rb") as linux:
                assert windows.read() == linux.read(), f"{library} differs between gridsmith.exe and the native gridsmith"
    status, output = run_gridsmith(session, folder, "import", name, "--out", ".")
    assert "2 skipped as already there, 1 refused" in output, output


SCENARIOS = [
    ("gridsmith.exe writes libraries the player shows [morvane.exe]", generated_library_scenario,
     dict(exe_name="morvane.exe")),
    ("gridsmith.exe makes a missing --out folder with its parents", out_folder_scenario, {}),
    ("gridsmith.exe names the share of an --out under a missing share", missing_share_scenario, {}),
    ("gridsmith.exe leaves the console's code page as it found it", console_scenario, {}),
    ("gridsmith.exe waits for a held library file until its deadline", held_library_scenario, {}),
    ("gridsmith.exe removes the temporary files of killed runs only", stale_files_scenario, {}),
    ("gridsmith.exe and the native gridsmith write the same bytes", same_bytes_scenario, {}),
    ("gridsmith.exe imports a file as the native gridsmith does", import_scenario, {}),
]
