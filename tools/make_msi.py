"""Builds the Windows installer, a per-user MSI holding the release zip's files, byte for byte the
same from the same inputs:
python3 tools/make_msi.py --programs DIR --libraries DIR --texts DIR --fallback-directory PATH
                          --version V --icon ICO --source WXS --out MSI

wixl builds the package from the WiX source. By itself it is not reproducible: the cabinet takes
each file's modification time, and the summary gets the build's time and a random package code.
So the files are staged with the time SOURCE_DATE_EPOCH (default: the release date), the summary's
dates are set to it, and the package code is derived from the package's own bytes: the same
package has the same code, and a package that differs in anything has another, as Windows
Installer requires. The product code is derived from the version, so that each version is a
product of its own that replaces the one before (a major upgrade)."""
import calendar
import hashlib
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import uuid
import xml.etree.ElementTree as ElementTree

from make_package import LIBRARIES, PROGRAMS, TEXTS, TIME_STAMP, notepad_text, release_arguments

RELEASE_EPOCH = calendar.timegm(TIME_STAMP)  # the release date, as the zip has it, at 00:00 UTC
WIX_NAMESPACE = "{http://schemas.microsoft.com/wix/2006/wi}"
# Summary information properties (the _SummaryInformation table's ids).
PACKAGE_CODE = "9"
CREATED = "12"
LAST_SAVED = "13"
PLACEHOLDER_PACKAGE_CODE = "{00000000-0000-0000-0000-000000000000}"
# msiinfo and msibuild read and write the summary's dates in local time: msitools' programs run in
# UTC, so that the machine's time zone changes nothing.
TOOL_ENVIRONMENT = dict(os.environ, TZ="UTC", LC_ALL="C.UTF-8")


def msi_version(version):
    """VERSION as Windows Installer compares it: major.minor[.build], at most 255.255.65535."""
    match = re.fullmatch(r"(\d+)\.(\d+)(?:\.(\d+))?", version)
    if not match or int(match[1]) > 255 or int(match[2]) > 255 or int(match[3] or 0) > 65535:
        sys.exit(f"error: version {version!r} is not major.minor[.build] within 255.255.65535, "
                 "which Windows Installer needs")
    return version


def upgrade_code(source):
    product = ElementTree.parse(source).getroot().find(WIX_NAMESPACE + "Product")
    return uuid.UUID(product.get("UpgradeCode"))


def braced(code):
    return "{" + str(code).upper() + "}"


def stage(folder, args):
    """The files as the release zip holds them, with the icon, all with the same time."""
    for name in PROGRAMS:
        shutil.copyfile(os.path.join(args.programs, name), os.path.join(folder, name))
    for name in LIBRARIES:
        shutil.copyfile(os.path.join(args.libraries, name), os.path.join(folder, name))
    for name in TEXTS:
        with open(os.path.join(folder, name), "wb") as f:
            f.write(notepad_text(os.path.join(args.texts, name), args.fallback_directory, args.version))
    shutil.copyfile(args.icon, os.path.join(folder, "program.ico"))
    epoch = int(os.environ.get("SOURCE_DATE_EPOCH", RELEASE_EPOCH))
    for name in os.listdir(folder):
        os.utime(os.path.join(folder, name), (epoch, epoch))
    return epoch


def run(*command, folder=None):
    """Runs one of msitools' programs in folder; a warning counts as a failure, since wixl only
    warns about an attribute it ignores."""
    result = subprocess.run(command, cwd=folder, env=TOOL_ENVIRONMENT, capture_output=True, text=True)
    if result.returncode != 0 or result.stderr.strip():
        sys.exit(f"error: {' '.join(command)} failed (status {result.returncode}):\n{result.stderr}")
    return result.stdout


def set_summary(msi, work, values):
    """Rewrites the given summary properties through an exported and re-imported table."""
    lines = run("msiinfo", "export", msi, "_SummaryInformation").splitlines()
    for index, line in enumerate(lines[3:], start=3):  # after the column names, types and table name
        property_id = line.split("\t", 1)[0]
        if property_id in values:
            lines[index] = f"{property_id}\t{values[property_id]}"
    table = os.path.join(work, "_SummaryInformation.idt")
    with open(table, "w", encoding="utf-8", newline="\r\n") as f:
        f.write("\n".join(lines) + "\n")
    run("msibuild", msi, "-i", table)


def main():
    parser = release_arguments(__doc__)
    parser.add_argument("--icon", required=True, help="the program icon, shown in Installed apps")
    parser.add_argument("--source", required=True, help="the WiX source")
    parser.add_argument("--out", required=True, help="the .msi to write")
    args = parser.parse_args()

    version = msi_version(args.version)
    product_code = uuid.uuid5(upgrade_code(args.source), "product " + version)
    os.makedirs(os.path.dirname(os.path.abspath(args.out)), exist_ok=True)
    source = os.path.abspath(args.source)
    partial = os.path.abspath(args.out) + ".partial"
    try:
        with tempfile.TemporaryDirectory() as work:
            files = os.path.join(work, "files")
            os.mkdir(files)
            epoch = stage(files, args)
            # wixl takes only relative paths to the files: they are looked for from its folder.
            run("wixl", "--arch", "x64", "--define", f"Version={version}", "--define", f"ProductCode={product_code}",
                "--define", "Files=files", "--output", partial, source, folder=work)
            date = time.strftime("%Y/%m/%d %H:%M:%S", time.gmtime(epoch))
            set_summary(partial, work, {PACKAGE_CODE: PLACEHOLDER_PACKAGE_CODE, CREATED: date, LAST_SAVED: date})
            with open(partial, "rb") as f:
                package_code = uuid.uuid5(product_code, "package " + hashlib.sha256(f.read()).hexdigest())
            set_summary(partial, work, {PACKAGE_CODE: braced(package_code)})
        os.replace(partial, args.out)
    finally:
        if os.path.exists(partial):
            os.remove(partial)


if __name__ == "__main__":
    main()
