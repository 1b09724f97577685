"""Packs the Windows release into one zip that builds byte for byte the same from the same inputs:
python3 tools/make_package.py --programs DIR --libraries DIR --texts DIR --fallback-directory PATH --out ZIP

Everything goes into one folder, Sudoku/, in a fixed order with a fixed time stamp. The text files
are written for Notepad: UTF-8 with a byte order mark and CRLF line ends, with the fallback
directory filled in."""
import argparse
import os
import zipfile

FOLDER = "Sudoku/"
PROGRAMS = ["morvane.exe", "sudoku.exe", "gridsmith.exe"]
LIBRARIES = ["makkelijk.sdb", "gemiddeld.sdb", "moeilijk.sdb", "expert.sdb"]
TEXTS = ["LEESMIJ.txt", "README.txt"]
TIME_STAMP = (2026, 12, 16, 0, 0, 0)  # the release date; zip keeps local time without a zone


def notepad_text(path, fallback_directory, version):
    with open(path, encoding="utf-8") as f:
        text = f.read().replace("@FALLBACK_DIRECTORY@", fallback_directory).replace("@VERSION@", version)
    return b"\xef\xbb\xbf" + text.replace("\r\n", "\n").replace("\n", "\r\n").encode("utf-8")


def add(archive, name, data):
    entry = zipfile.ZipInfo(FOLDER + name, date_time=TIME_STAMP)
    entry.create_system = 0  # MS-DOS: no Unix owner or mode bits
    entry.external_attr = 0x20  # the archive attribute, as Windows' own zips set it
    entry.compress_type = zipfile.ZIP_DEFLATED
    archive.writestr(entry, data, compresslevel=9)


def release_arguments(description):
    """The arguments that name a release's files, which the zip and the installer both hold."""
    parser = argparse.ArgumentParser(description=description, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--programs", required=True, help="the folder with the three .exe files")
    parser.add_argument("--libraries", required=True, help="the folder with the four .sdb files")
    parser.add_argument("--texts", required=True, help="the folder with LEESMIJ.txt and README.txt")
    parser.add_argument("--fallback-directory", required=True, help="where the players look second")
    parser.add_argument("--version", required=True, help="the release's version, as in the file VERSION")
    return parser


def main():
    parser = release_arguments(__doc__)
    parser.add_argument("--out", required=True, help="the zip to write")
    args = parser.parse_args()

    files = [(name, os.path.join(args.programs, name)) for name in PROGRAMS]
    files += [(name, os.path.join(args.libraries, name)) for name in LIBRARIES]
    os.makedirs(os.path.dirname(os.path.abspath(args.out)), exist_ok=True)
    partial = args.out + ".partial"
    with zipfile.ZipFile(partial, "w") as archive:
        folder = zipfile.ZipInfo(FOLDER, date_time=TIME_STAMP)
        folder.create_system = 0
        folder.external_attr = 0x10  # a directory
        archive.writestr(folder, b"")
        for name, path in files:
            with open(path, "rb") as f:
                add(archive, name, f.read())
        for name in TEXTS:
            add(archive, name, notepad_text(os.path.join(args.texts, name), args.fallback_directory, args.version))
    os.replace(partial, args.out)


if __name__ == "__main__":
    main()
