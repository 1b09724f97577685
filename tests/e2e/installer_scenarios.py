"""The Windows installer (scripts/package) under Wine's msiexec, in a Wine prefix made fresh for it:
a quiet install puts the release zip's files into the user's own programs folder and one Start-menu
shortcut per language, whose targets start the players with a puzzle; gridsmith.exe writes new
libraries there; the next version replaces it in place, an older one is refused with its message,
and removal leaves no file, shortcut or registry entry of it, whatever the user made in its folder."""
import contextlib
import dataclasses
import os
import pwd
import re
import shutil
import subprocess
import tempfile
import uuid
import zipfile

import gridsmith_scenarios
import harness
import package_scenarios
from shell_link import read_link
from texts import TEXTS

HERE = os.path.dirname(os.path.abspath(__file__))
CHECKOUT = os.path.normpath(os.path.join(HERE, "..", ".."))
with open(os.path.join(CHECKOUT, "VERSION")) as version_file:
    VERSION = version_file.readline().strip()
MSI = os.path.join(CHECKOUT, "dist", f"sudoku-{VERSION}-windows-x64.msi")
ZIP = package_scenarios.PACKAGE
PUBLISHER = "Sudoku developers"
SHORTCUTS = {"Sudoku.lnk": "sudoku.exe", "Sudoku (English).lnk": "morvane.exe"}
DOWNGRADE_MESSAGE = ("A newer version of Sudoku is already installed. "
                     "Er is al een nieuwere versie van Sudoku geïnstalleerd.")
ERROR_INSTALL_FAILURE = 1603
MSIEXEC_LOG = "msiexec.log"
UNINSTALL_KEYS = [r"HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall",
                  r"HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall"]
SUMMARY_WORD_COUNT = "15"
WORD_COUNT_NO_ELEVATION = 8
HKCU_ROOT = "1"
REMOVE_ON_UNINSTALL = 2
EASY_LIBRARY_SIZE = 16 + 30 * 164  # header and 30 records, as gridsmith writes them below


@dataclasses.dataclass
class Places:
    """Where things of the package land in the prefix, as Linux paths."""
    prefix: str
    install: str  # %LOCALAPPDATA%\Programs\Sudoku
    user_programs: str  # %LOCALAPPDATA%\Programs
    start_menu: str  # the user's Start menu programs
    installer_cache: str  # C:\windows\Installer, where msiexec keeps a copy of each installed package
    published: str  # %APPDATA%\Microsoft\Installer, where the product's icon is published


def places(prefix):
    profile = os.path.join(prefix, "drive_c", "users", pwd.getpwuid(os.getuid()).pw_name)
    local = os.path.join(profile, "AppData", "Local")
    roaming = os.path.join(profile, "AppData", "Roaming")
    return Places(prefix, os.path.join(local, "Programs", "Sudoku"), os.path.join(local, "Programs"),
                  os.path.join(roaming, "Microsoft", "Windows", "Start Menu", "Programs"),
                  os.path.join(prefix, "drive_c", "windows", "Installer"),
                  os.path.join(roaming, "Microsoft", "Installer"))


def windows_path(prefix, path):
    """A path inside the prefix's drive C as Windows programs see it."""
    return "C:\\" + os.path.relpath(path, os.path.join(prefix, "drive_c")).replace("/", "\\")


def linux_path(prefix, path):
    assert path[:3].upper() == "C:\\", f"{path} is not on drive C"
    return os.path.join(prefix, "drive_c", *path[3:].split("\\"))


def dos_path(path):
    """A Linux path as Wine's drive Z shows it: msiexec takes a path starting with / for an option."""
    return "Z:" + os.path.abspath(path).replace("/", "\\")


@contextlib.contextmanager
def fresh_prefix(session):
    """A session like the run's own, on the same display, but in a Wine prefix made anew; its
    programs and Wine server end with it, and the prefix too unless something failed. The shell's
    menu builder is off: it would copy the Start menu's shortcuts into the machine's own menus."""
    prefix = os.path.join(session.work_dir, "installer-prefix")
    shutil.rmtree(prefix, ignore_errors=True)
    env = dict(session.env, WINEPREFIX=prefix,
               WINEDLLOVERRIDES=session.env["WINEDLLOVERRIDES"] + ";winemenubuilder.exe=d")
    fresh = dataclasses.replace(session, env=env, dpi=0, programs=[])
    passed = False
    try:
        harness.prepare_prefix(fresh)
        subprocess.run(["wineserver", "-p"], env=env, check=True)
        yield fresh
        passed = True
    finally:
        try:
            for program in list(fresh.programs):
                harness.stop_program(fresh, program)
        finally:
            subprocess.run(["wineserver", "-k"], env=env, stderr=subprocess.DEVNULL)
            subprocess.run(["wineserver", "-w"], env=env, stderr=subprocess.DEVNULL)
            if passed:
                shutil.rmtree(prefix, ignore_errors=True)


def msiexec(session, *arguments):
    """Runs msiexec with a verbose log, MSIEXEC_LOG in the run's folder; gives its exit status as
    Windows sets it, as far as Linux keeps it (the low 8 bits)."""
    with tempfile.TemporaryFile() as output:
        return subprocess.run(["wine", "msiexec", *arguments, "/l*v", MSIEXEC_LOG], cwd=os.path.join(
            session.work_dir, "runs"), env=session.env, stdout=output, stderr=output, timeout=180).returncode


def run_msiexec(session, *arguments):
    """msiexec, which must succeed."""
    status = msiexec(session, *arguments)
    assert status == 0, f"msiexec {' '.join(arguments)} ended with status {status} (see runs/{MSIEXEC_LOG})"


def install_quietly(session, msi):
    run_msiexec(session, "/i", dos_path(msi), "/qn")


def msi_table(msi, name):
    """The rows of one of the package's tables, each a dictionary by column name."""
    lines = subprocess.run(["msiinfo", "export", msi, name], check=True, capture_output=True,
                           text=True).stdout.splitlines()
    columns = lines[0].split("\t")
    # After the column names come their types and the table's name with its keys.
    return [dict(zip(columns, line.split("\t"))) for line in lines[3:] if line]


def msi_properties(msi):
    return {row["Property"]: row["Value"] for row in msi_table(msi, "Property")}


def packed(code):
    """A GUID as Windows Installer writes it into its registry keys: each group's hex digits
    reversed, the last eight bytes each with its two digits swapped."""
    digits = uuid.UUID(code).hex.upper()
    return (digits[0:8][::-1] + digits[8:12][::-1] + digits[12:16][::-1]
            + "".join(digits[i + 1] + digits[i] for i in range(16, 32, 2)))


def registry_text(session):
    """Both registry hives that a per-user install writes into, exported as text."""
    texts = []
    for hive in ("HKLM", "HKCU"):
        with tempfile.TemporaryDirectory() as folder:
            subprocess.run(["wine", "reg", "export", hive, "hive.reg", "/y"], cwd=folder, env=session.env,
                           check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            with open(os.path.join(folder, "hive.reg"), encoding="utf-16") as f:
                texts.append(f.read())
    return "\n".join(texts)


def traces(registry, codes):
    """Which of the package's marks the registry holds: its product and upgrade codes, in both
    spellings, and its own key."""
    needles = [r"HKEY_CURRENT_USER\Software\Sudoku]"]
    needles += [spelling for code in codes for spelling in (code.upper(), packed(code))]
    return [needle for needle in needles if needle.upper() in registry.upper()]


def registered_products(session):
    """(display name, version, publisher) of each entry of Installed apps called Sudoku."""
    found = []
    for key in UNINSTALL_KEYS:
        result = subprocess.run(["wine", "reg", "query", key, "/s"], env=session.env, capture_output=True,
                                text=True)
        for entry in re.split(r"\n(?=HKEY_)", result.stdout):
            values = dict(re.findall(r"^[ \t]+(\w+)[ \t]+REG_\w+[ \t]*(.*?)[ \t]*$", entry, re.MULTILINE))
            if values.get("DisplayName") == "Sudoku":
                found.append((values["DisplayName"], values.get("DisplayVersion"), values.get("Publisher")))
    return found


def listing(folder):
    """The names in folder, sorted; none when there is no such folder."""
    return sorted(os.listdir(folder)) if os.path.isdir(folder) else []


def folder_files(folder):
    """Each file in folder with its bytes."""
    files = {}
    for name in os.listdir(folder):
        with open(os.path.join(folder, name), "rb") as f:
            files[name] = f.read()
    return files


def zip_files():
    """The release zip's files by name, with their bytes."""
    assert os.path.isfile(ZIP), f"{ZIP} is missing: run scripts/package first"
    with zipfile.ZipFile(ZIP) as archive:
        return {name[len("Sudoku/"):]: archive.read(name) for name in archive.namelist() if name != "Sudoku/"}


def next_version(version):
    """The version after this one: its last number one higher, as wide as before (1.00 gives 1.01)."""
    head, _, last = version.rpartition(".")
    return f"{head}.{int(last) + 1:0{len(last)}d}"


def build_next_version(session, folder):
    """The installer of the next version, built from the same programs, libraries and texts."""
    libraries = os.path.join(folder, "libraries")
    os.mkdir(libraries)
    with zipfile.ZipFile(ZIP) as archive:
        for name in gridsmith_scenarios.LIBRARY_FILES:
            with open(os.path.join(libraries, name), "wb") as f:
                f.write(archive.read("Sudoku/" + name))
    with open(os.path.join(session.build_dir, "CMakeCache.txt")) as cache:
        fallback = re.search(r"^FallbackDirectory:\w+=(.*)$", cache.read(), re.MULTILINE)[1]
    version = next_version(VERSION)
    msi = os.path.join(folder, f"sudoku-{version}-windows-x64.msi")
    subprocess.run(["python3", os.path.join(CHECKOUT, "tools", "make_msi.py"), "--programs", session.build_dir,
                    "--libraries", libraries, "--texts", os.path.join(CHECKOUT, "resources", "package"),
                    "--fallback-directory", fallback, "--version", version,
                    "--icon", os.path.join(CHECKOUT, "resources", "program.ico"),
                    "--source", os.path.join(CHECKOUT, "resources", "windows", "sudoku.wxs"), "--out", msi],
                   check=True)
    return version, msi


def start_target(session, target, working_dir):
    """Starts a program by its Windows path, as a shortcut does."""
    folder = linux_path(session.env["WINEPREFIX"], working_dir)
    log = tempfile.NamedTemporaryFile(prefix="shortcut-", suffix=".log", dir=os.path.join(session.work_dir, "runs"),
                                      delete=False)
    process = subprocess.Popen(["wine", target], cwd=folder, env=session.env, stdout=log, stderr=log)
    program = harness.Program(target.rsplit("\\", 1)[1], folder, process, target.rsplit("\\", 1)[0].lower() + "\\",
                              log, owns_folder=False)
    session.programs.append(program)
    return program


def check_shortcuts(session, where):
    """The two Start-menu entries lead to the installed players, which show a puzzle of their
    libraries."""
    links = [name for name in listing(where.start_menu) if name.endswith(".lnk")]
    harness.assert_equal(links, sorted(SHORTCUTS), "the Start menu's shortcuts")
    install = windows_path(where.prefix, where.install)
    for name, exe_name in SHORTCUTS.items():
        link = read_link(os.path.join(where.start_menu, name))
        harness.assert_equal((link["target"].lower(), link["working_dir"].rstrip("\\").lower()),
                             ((install + "\\" + exe_name).lower(), install.lower()), f"{name}: target and folder")
        # No icon of its own: Windows shows the target's first one, the program's icon.
        harness.assert_equal((link.get("icon_location", link["target"]), link["icon_index"]), (link["target"], 0),
                             f"{name}: its icon")
        program = start_target(session, link["target"], link["working_dir"])
        number, count, technique = package_scenarios.shown_puzzle(session, program, TEXTS[exe_name]["levels"][0])
        stored = gridsmith_scenarios.stored_record(os.path.join(where.install, "makkelijk.sdb"), number)
        harness.assert_equal((count, technique), (stored[0], gridsmith_scenarios.TECHNIQUE_NAMES[stored[1]]),
                             f"{name}: the info panel of puzzle #{number}")
        harness.stop_program(session, program)


def check_registered(session, version, where, product_code, upgrade_code):
    """One entry in Installed apps, of this version, with its publisher and icon, and the upgrade
    code leading to this product alone."""
    harness.assert_equal(registered_products(session), [("Sudoku", version, PUBLISHER)],
                         "the entries of Installed apps")
    user_products = r"HKCU\Software\Microsoft\Installer"
    query = subprocess.run(["wine", "reg", "query", rf"{user_products}\UpgradeCodes\{packed(upgrade_code)}"],
                           env=session.env, capture_output=True, text=True).stdout
    harness.assert_equal(re.findall(r"^[ \t]+([0-9A-F]{32})[ \t]", query, re.MULTILINE), [packed(product_code)],
                         "the products of the upgrade code")
    # Wine publishes the icon that Installed apps shows (Windows' DisplayIcon) as ProductIcon.
    query = subprocess.run(["wine", "reg", "query", rf"{user_products}\Products\{packed(product_code)}", "/v",
                            "ProductIcon"], env=session.env, capture_output=True, text=True).stdout
    icon = re.search(r"ProductIcon[ \t]+REG_SZ[ \t]+(.*?)[ \t]*$", query, re.MULTILINE)
    assert icon, f"no product icon registered: {query}"
    with open(linux_path(where.prefix, icon[1]), "rb") as published, \
            open(os.path.join(CHECKOUT, "resources", "program.ico"), "rb") as program_icon:
        assert published.read() == program_icon.read(), f"{icon[1]} is not the program's icon"


def check_nothing_left(session, where, codes, start_menu, user_files):
    """No file, shortcut or registry entry of the package; the user's own files in its folder stay,
    and the folder with them. start_menu: what the Start menu held before the install."""
    harness.assert_equal(listing(where.install), sorted(user_files), "what is left in the program folder")
    if not user_files:
        assert not os.path.exists(where.install), f"{where.install} is left"
        assert not os.path.exists(where.user_programs), f"{where.user_programs} is left, made by the install"
    harness.assert_equal(listing(where.start_menu), start_menu, "the Start menu after removal")
    harness.assert_equal(listing(where.installer_cache), [], "msiexec's copies of installed packages")
    harness.assert_equal(listing(where.published), [], "the published icons")
    harness.assert_equal(traces(registry_text(session), codes), [], "the package's marks in the registry")


def windows_rules_scenario(session):
    """What Windows demands of a per-user package and Wine does not check: the summary says that
    no elevation is needed and ALLUSERS is not set, so Windows shows no UAC prompt; every
    component's key path is a value under HKCU; every folder that the package makes is removed on
    uninstall (Wine removes them all the same)."""
    assert os.path.isfile(MSI), f"{MSI} is missing: run scripts/package first"
    summary = {row["PropertyId"]: row["Value"] for row in msi_table(MSI, "_SummaryInformation")}
    word_count = int(summary[SUMMARY_WORD_COUNT])
    assert word_count & WORD_COUNT_NO_ELEVATION, f"the summary's word count {word_count} asks for elevation"
    assert "ALLUSERS" not in msi_properties(MSI), "ALLUSERS is set: the package installs for all users"
    registry = {row["Registry"]: row for row in msi_table(MSI, "Registry")}
    for component in msi_table(MSI, "Component"):
        key_path = registry.get(component["KeyPath"])
        assert key_path and key_path["Root"] == HKCU_ROOT, f"component {component['Component']}: key path not in HKCU"
    made = {row["Directory"] for row in msi_table(MSI, "Directory") if row["DefaultDir"] not in (".", "SourceDir")}
    removed = {row["DirProperty"] for row in msi_table(MSI, "RemoveFile")
               if not row["FileName"] and int(row["InstallMode"]) & REMOVE_ON_UNINSTALL}
    harness.assert_equal(sorted(made - removed), [], "folders made and not removed on uninstall")


def installer_scenario(session):
    assert os.path.isfile(MSI), f"{MSI} is missing: run scripts/package first"
    release = zip_files()
    properties = msi_properties(MSI)
    harness.assert_equal((properties["ProductName"], properties["ProductVersion"], properties["Manufacturer"]),
                         ("Sudoku", VERSION, PUBLISHER), "name, version and publisher")
    upgrade_code = properties["UpgradeCode"]
    with tempfile.TemporaryDirectory() as folder, fresh_prefix(session) as s:
        new_version, new_msi = build_next_version(session, folder)
        new_product_code = msi_properties(new_msi)["ProductCode"]
        assert new_product_code != properties["ProductCode"], "the next version has the same product code"
        codes = [properties["ProductCode"], new_product_code, upgrade_code]
        where = places(s.env["WINEPREFIX"])
        assert not os.path.exists(where.user_programs), f"a fresh prefix holds {where.user_programs}"
        start_menu = listing(where.start_menu)
        harness.assert_equal(traces(registry_text(s), codes), [], "the package's marks in a fresh prefix")

        # Installed quietly: the zip's files, two shortcuts, one product; the folder is the user's.
        install_quietly(s, MSI)
        harness.assert_equal(folder_files(where.install), release, "the installed files against the zip's")
        assert traces(registry_text(s), codes), "the registry holds no mark of the installed package"
        check_registered(s, VERSION, where, properties["ProductCode"], upgrade_code)
        check_shortcuts(s, where)
        status, output = gridsmith_scenarios.run_gridsmith(s, where.install, "--level", "easy", "--count", "30")
        harness.assert_equal(status, 0, f"gridsmith.exe in the installed folder: {output}")
        harness.assert_equal(os.path.getsize(os.path.join(where.install, "makkelijk.sdb")), EASY_LIBRARY_SIZE,
                             "the size of the Easy library that gridsmith.exe wrote")

        # The next version replaces it: its own files (its read-me names it, its library is back).
        install_quietly(s, new_msi)
        check_registered(s, new_version, where, new_product_code, upgrade_code)
        installed = folder_files(where.install)
        harness.assert_equal(sorted(installed), sorted(release), "the files of the next version")
        harness.assert_equal(installed["makkelijk.sdb"], release["makkelijk.sdb"], "the next version's Easy library")
        assert f"Sudoku {new_version} for Windows".encode() in installed["README.txt"], "README.txt of the next version"
        check_shortcuts(s, where)

        # The older version, started as a double-click starts it, says why it does not install.
        older = subprocess.Popen(["wine", "msiexec", "/i", dos_path(MSI)], env=s.env, stdout=subprocess.DEVNULL,
                                 stderr=subprocess.DEVNULL)
        try:
            box = harness.wait_until("msiexec's message", lambda: next(
                (w for w in harness.list_windows(s) if w["class"] == harness.MESSAGE_BOX_CLASS), None), timeout=60)
            harness.assert_equal(harness.message_text(box), DOWNGRADE_MESSAGE, "the message of the older version")
            harness.press_keys(s, "Return")
            harness.assert_equal(older.wait(timeout=60), ERROR_INSTALL_FAILURE & 0xFF, "msiexec's status")
        finally:
            if older.poll() is None:
                older.kill()
                older.wait()
        check_registered(s, new_version, where, new_product_code, upgrade_code)
        harness.assert_equal(folder_files(where.install), installed, "the files after the refused older version")

        # Removed with a library that the user made there: nothing of it is left.
        status, output = gridsmith_scenarios.run_gridsmith(s, where.install, "--level", "easy", "--count", "30")
        harness.assert_equal(status, 0, f"gridsmith.exe in the installed folder: {output}")
        run_msiexec(s, "/x", new_product_code, "/qn")
        check_nothing_left(s, where, codes, start_menu, [])

        # Installed again as a double-click installs it, with msiexec's window, and removed with a
        # file of the user's in its folder: the file stays.
        run_msiexec(s, "/i", dos_path(MSI))
        harness.assert_equal(folder_files(where.install), release, "the files installed by a double-click")
        user_file = "mijn puzzels.txt"
        with open(os.path.join(where.install, user_file), "w") as f:
            f.write("003020600900305001001806400008102900700000008006708200002609500800203009005010300\n")
        run_msiexec(s, "/x", dos_path(MSI), "/qn")
        check_nothing_left(s, where, codes, start_menu, [user_file])


SCENARIOS = [
    ("installer: per user without elevation, HKCU key paths, every folder removed", windows_rules_scenario, {}),
    ("installer: quiet install, Start menu, upgrade, older version refused, removal", installer_scenario, {}),
]
