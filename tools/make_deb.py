"""Packs the native Linux players into a Debian package that builds byte for byte the same from
the same inputs:
python3 tools/make_deb.py --programs DIR --libraries DIR --icon ICO --files DIR --version V --out DEB

The package `morvane` installs /usr/games/morvane (starts the player of the user's language),
/usr/games/morvane-en and /usr/games/morvane-nl (the English and the Dutch player),
/usr/games/morvane-gridsmith (also as gridsmith, the name the players give), the four libraries in /usr/share/games/morvane/ (the players'
fallback folder), a desktop entry, AppStream metainfo, hicolor icons taken from the Windows icon,
man pages in section 6 and the machine-readable copyright file. Every time stamp is
SOURCE_DATE_EPOCH (default: the release date), files are root's, and dpkg-deb sorts them.

The release date has one source, the newest entry of the changelog (a history: each version adds
an entry on top, and it must be the entry of the version packed); the metainfo's release, the man
pages' dates and the default time stamps follow it."""
import argparse
import email.utils
import gzip
import hashlib
import os
import re
import shutil
import subprocess
import tempfile

from icon_pngs import icon_images

PACKAGE = "morvane"
PLAYERS = {"morvane": "morvane-en", "sudoku": "morvane-nl", "gridsmith": "morvane-gridsmith"}
LIBRARIES = ["makkelijk.sdb", "gemiddeld.sdb", "moeilijk.sdb", "expert.sdb"]
METAINFO_ID = "nl.morvane.sudoku"
MAINTAINER = "Sudoku developers <sudoku@example.org>"


# --- the tree --------------------------------------------------------------------------------------

def write(root, path, data, mode=0o644):
    target = os.path.join(root, path.lstrip("/"))
    os.makedirs(os.path.dirname(target), exist_ok=True)
    with open(target, "wb") as f:
        f.write(data)
    os.chmod(target, mode)


def gzipped(data):
    return gzip.compress(data, compresslevel=9, mtime=0)


def read(path, release=None):
    """The file's bytes; with a release, its @VERSION@ and @DATE@ (YYYY-MM-DD) filled in."""
    with open(path, "rb") as f:
        data = f.read()
    if release:
        data = data.replace(b"@VERSION@", release.version.encode()).replace(b"@DATE@", release.day.encode())
    return data


class Release:
    """The version packed and its date, from the newest entry of the changelog."""

    def __init__(self, changelog, version):
        with open(changelog, encoding="utf-8") as f:
            text = f.read()
        heading = re.match(r"[a-z0-9.+-]+ \(([^)]+)\)", text)
        trailer = re.search(r"^ -- .+?  (.+)$", text, re.MULTILINE)
        if not heading or not trailer:
            raise SystemExit(f"{changelog}: no entry on top")
        if heading.group(1) != version:
            raise SystemExit(f"{changelog}: the newest entry is {heading.group(1)}, not {version}: add an entry for it")
        date = email.utils.parsedate_to_datetime(trailer.group(1))
        self.version = version
        self.epoch = int(date.timestamp())
        self.day = date.strftime("%Y-%m-%d")


def link(root, path, target):
    full = os.path.join(root, path.lstrip("/"))
    os.makedirs(os.path.dirname(full), exist_ok=True)
    os.symlink(target, full)


def fill_tree(root, args, release):
    files = args.files
    for built, installed in PLAYERS.items():
        write(root, f"/usr/games/{installed}", read(os.path.join(args.programs, built)), 0o755)
    write(root, "/usr/games/morvane", read(os.path.join(files, "morvane")), 0o755)
    # The missing-library message names gridsmith, a name no Debian package takes.
    link(root, "/usr/games/gridsmith", "morvane-gridsmith")
    for name in LIBRARIES:
        write(root, f"/usr/share/games/{PACKAGE}/{name}", read(os.path.join(args.libraries, name)))
    write(root, "/usr/share/applications/morvane.desktop", read(os.path.join(files, "morvane.desktop")))
    write(root, f"/usr/share/metainfo/{METAINFO_ID}.metainfo.xml",
          read(os.path.join(files, "morvane.metainfo.xml"), release))
    for size, png in sorted(icon_images(read(args.icon)).items()):
        write(root, f"/usr/share/icons/hicolor/{size}x{size}/apps/morvane.png", png)
    for page in ["morvane.6", "morvane-gridsmith.6"]:
        write(root, f"/usr/share/man/man6/{page}.gz", gzipped(read(os.path.join(files, page), release)))
    for player in ["morvane-en", "morvane-nl"]:
        link(root, f"/usr/share/man/man6/{player}.6.gz", "morvane.6.gz")
    link(root, "/usr/share/man/man6/gridsmith.6.gz", "morvane-gridsmith.6.gz")
    write(root, f"/usr/share/doc/{PACKAGE}/copyright", read(os.path.join(files, "copyright")))
    write(root, f"/usr/share/doc/{PACKAGE}/changelog.gz", gzipped(read(os.path.join(files, "changelog"))))


def shared_library_depends(root):
    """The Depends line of the ELF programs, from dpkg-shlibdeps (which wants a debian/control)."""
    with tempfile.TemporaryDirectory() as work:
        os.makedirs(os.path.join(work, "debian"))
        with open(os.path.join(work, "debian", "control"), "w") as f:
            f.write(f"Source: {PACKAGE}\n\nPackage: {PACKAGE}\nArchitecture: amd64\n")
        programs = [os.path.join(root, "usr/games", name) for name in PLAYERS.values()]
        output = subprocess.run(["dpkg-shlibdeps", "-O", *programs], cwd=work, capture_output=True, text=True,
                                check=True).stdout
    return output.strip().split("=", 1)[1]


def installed_size(root):
    total = 0
    for folder, _, names in os.walk(root):
        for name in names:
            path = os.path.join(folder, name)
            if not os.path.islink(path):
                total += (os.path.getsize(path) + 1023) // 1024
    return total


def write_control(root, args):
    sums = []
    for folder, _, names in sorted(os.walk(root)):
        for name in sorted(names):
            path = os.path.join(folder, name)
            if os.path.islink(path) or "/DEBIAN" in path:
                continue
            with open(path, "rb") as f:
                sums.append(f"{hashlib.md5(f.read()).hexdigest()}  {os.path.relpath(path, root)}\n")
    control = f"""Package: {PACKAGE}
Version: {args.version}
Architecture: amd64
Maintainer: {MAINTAINER}
Installed-Size: {installed_size(root)}
Depends: {shared_library_depends(root)}
Section: games
Priority: optional
Description: Sudoku player with graded puzzles at four levels
 A native Sudoku player for the desktop, in English (morvane-en) and in Dutch
 (morvane-nl); "morvane" starts the one that matches the user's language. It
 comes with 1,000 puzzles at each of the levels Easy, Medium, Hard and Expert,
 each graded by the hardest of eleven solving techniques it needs, and with
 morvane-gridsmith, which writes new puzzle libraries.
 .
 Players can check the board for mistakes, ask for a hint, show the solution,
 take notes, undo and redo, and use a menu for each cell. Screen readers read
 the board cell by cell.
"""
    write(root, "DEBIAN/control", control.encode())
    write(root, "DEBIAN/md5sums", "".join(sums).encode())


def stamp_times(root, epoch):
    for folder, folders, names in os.walk(root):
        for name in folders + names:
            os.utime(os.path.join(folder, name), (epoch, epoch), follow_symlinks=False)
        os.chmod(folder, 0o755)
    os.utime(root, (epoch, epoch))


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--programs", required=True, help="the folder with morvane, sudoku and gridsmith")
    parser.add_argument("--libraries", required=True, help="the folder with the four .sdb files")
    parser.add_argument("--icon", required=True, help="the Windows icon, whose images become the hicolor icons")
    parser.add_argument("--files", required=True, help="resources/linux: desktop entry, metainfo, man pages, …")
    parser.add_argument("--version", required=True, help="the release's version, as in the file VERSION")
    parser.add_argument("--out", required=True, help="the .deb to write")
    args = parser.parse_args()
    release = Release(os.path.join(args.files, "changelog"), args.version)
    epoch = int(os.environ.get("SOURCE_DATE_EPOCH", release.epoch))

    with tempfile.TemporaryDirectory() as work:
        root = os.path.join(work, PACKAGE)
        os.umask(0o022)
        fill_tree(root, args, release)
        write_control(root, args)
        stamp_times(root, epoch)
        os.makedirs(os.path.dirname(os.path.abspath(args.out)), exist_ok=True)
        partial = args.out + ".partial"
        subprocess.run(["dpkg-deb", "--root-owner-group", "-Zxz", "--build", root, partial], check=True,
                       env=dict(os.environ, SOURCE_DATE_EPOCH=str(epoch)), stdout=subprocess.DEVNULL)
        shutil.move(partial, args.out)


if __name__ == "__main__":
    main()
