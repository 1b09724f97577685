"""gridsmith.exe under Wine: it writes the four libraries beside itself in a folder whose name
holds spaces and non-ASCII letters, and the player started from there shows one of them."""
import os
import shutil
import struct
import subprocess
import tempfile

import harness
import library_scenarios
import resource_scenarios
from texts import TEXTS

LIBRARY_FILES = ["makkelijk.sdb", "gemiddeld.sdb", "moeilijk.sdb", "expert.sdb"]
TECHNIQUE_NAMES = ["-", "Naked single", "Hidden single", "Pointing / box-line", "Naked pair", "Hidden pair",
                   "Naked triple", "Hidden triple", "X-Wing", "Swordfish", "XY-Wing", "XYZ-Wing"]
HEADER_SIZE = 16
RECORD_SIZE = 164


def run_gridsmith(session, folder, *arguments):
    """Runs the copy of gridsmith.exe in folder and gives its exit status and its output.
    The output goes through a file: Wine's background processes could hold a pipe open."""
    with tempfile.TemporaryFile() as output:
        result = subprocess.run(["wine", os.path.join(folder, "gridsmith.exe"), *arguments], cwd=folder,
                                env=session.env, stdout=output, stderr=output, timeout=300)
        output.seek(0)
        return result.returncode, output.read().decode("utf-8", errors="replace")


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


SCENARIOS = [
    ("gridsmith.exe writes libraries the player shows [morvane.exe]", generated_library_scenario,
     dict(exe_name="morvane.exe")),
]
