"""What each executable carries: its version record, its application manifest (per-monitor DPI
awareness, the version 6 common controls), its program icon and imports from Windows' own DLLs only."""
import os
import subprocess
import xml.etree.ElementTree as ElementTree

import harness
import pe_resources

DESCRIPTIONS = {
    "morvane.exe": "Play sudoku at 4 levels of difficulty",
    "sudoku.exe": "Speel sudoku in 4 verschillende moeilijkheidsgraden",
}
WINDOWS_DLLS = {"kernel32.dll", "user32.dll", "gdi32.dll", "comctl32.dll", "msvcrt.dll", "shell32.dll",
                "advapi32.dll"}
ASM_V1 = "{urn:schemas-microsoft-com:asm.v1}"
ICON_SIZES = [16, 24, 32, 48, 64, 128, 256]


def read_resources(session, exe_name):
    return harness.inspect(session, "--resources", "z:" + os.path.join(session.build_dir, exe_name).replace("/", "\\"))


def imported_dlls(path):
    dump = subprocess.run(["x86_64-w64-mingw32-objdump", "-p", path], capture_output=True, text=True, check=True)
    return {line.split(":", 1)[1].strip().lower() for line in dump.stdout.splitlines() if "DLL Name:" in line}


def resources_scenario(session, exe_name):
    resources = read_resources(session, exe_name)
    harness.assert_equal(resources["version"], {
        "ProductName": "Sudoku", "ProductVersion": "1.00", "FileVersion": "1.00",
        "FileDescription": DESCRIPTIONS[exe_name], "OriginalFilename": exe_name}, "version record")

    manifest = ElementTree.fromstring(resources["manifest"])
    awareness = [element.text.strip() for element in manifest.iter() if element.tag.endswith("}dpiAwareness")]
    assert awareness and awareness[0].split(",")[0].strip() == "PerMonitorV2", f"DPI awareness {awareness}"
    controls = [identity.attrib for identity in manifest.iter(ASM_V1 + "assemblyIdentity")
                if identity.attrib.get("name") == "Microsoft.Windows.Common-Controls"]
    assert controls and controls[0].get("version") == "6.0.0.0", f"common controls dependency {controls}"

    dlls = imported_dlls(os.path.join(session.build_dir, exe_name))
    assert dlls and dlls <= WINDOWS_DLLS, f"imports beyond Windows' own DLLs: {sorted(dlls - WINDOWS_DLLS)}"


def icon_scenario(session, exe_name):
    """Icon group 1 holds one 32-bit image (alpha included) of each size, each as large as listed."""
    resources = pe_resources.read_resources(os.path.join(session.build_dir, exe_name))
    images = pe_resources.icon_group(resources, 1)
    harness.assert_equal(sorted(image["width"] for image in images), ICON_SIZES, "icon sizes")
    for image in images:
        size = image["width"]
        harness.assert_equal((image["height"], image["bits"]), (size, 32), f"{size} pixel icon: height and bits")
        harness.assert_equal((image["listed_width"], image["listed_height"], image["listed_bits"]), (size, size, 32),
                             f"{size} pixel icon: its entry in the group")
        assert image["opaque"] is not False, f"{size} pixel icon: every pixel is transparent"


SCENARIOS = [
    ("resources [morvane.exe]", resources_scenario, dict(exe_name="morvane.exe")),
    ("resources [sudoku.exe]", resources_scenario, dict(exe_name="sudoku.exe")),
    ("icon group 1 with 16 to 256 pixel 32-bit images [morvane.exe]", icon_scenario, dict(exe_name="morvane.exe")),
    ("icon group 1 with 16 to 256 pixel 32-bit images [sudoku.exe]", icon_scenario, dict(exe_name="sudoku.exe")),
]
