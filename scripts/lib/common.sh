# shellcheck shell=bash
# Shared by the scripts in scripts/: where the repository and the cache are, and progress lines.
# Sourced, never run; works from any current directory.

SUDOKU_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
# Downloads, the cross-built libpng and the Wine prefix live outside the source tree.
SUDOKU_CACHE="${SUDOKU_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/sudoku}"
# The mingw libpng prefix; the cross toolchain file adds it to CMake's find root path.
SUDOKU_MINGW_PREFIX="${SUDOKU_MINGW_PREFIX:-$SUDOKU_CACHE/mingw-libpng}"
export SUDOKU_ROOT SUDOKU_CACHE SUDOKU_MINGW_PREFIX

# Progress lines go to standard error, so that standard output stays free for results.
say() {
    printf '==> %s\n' "$*" >&2
}

die() {
    printf 'error: %s\n' "$*" >&2
    exit 1
}

# The version's one definition, and the release's name with it.
version() {
    head -n 1 "$SUDOKU_ROOT/VERSION"
}

release_name() {
    printf 'sudoku-%s-windows-x64' "$(version)"
}

# Runs a command as root: directly when we are root, else through sudo.
as_root() {
    if [[ $EUID -eq 0 ]]; then
        "$@"
    elif command -v sudo > /dev/null; then
        sudo "$@"
    else
        die "cannot run '$*': this needs root, and there is no sudo; run the script as root or install sudo"
    fi
}

# Says at the start, before any work, when nothing could be installed: not root and no sudo.
warn_without_root() {
    if [[ $EUID -ne 0 ]] && ! command -v sudo > /dev/null; then
        say "you are not root and there is no sudo: missing Debian packages cannot be installed;" \
            "run as root (or install sudo) if the setup stops for that"
    fi
}

# Holds a lock on a build folder until the calling shell ends, so that two scripts that build
# into the same folder (scripts/play and scripts/test, say) take turns.
lock_build_folder() {
    local folder="$1" descriptor
    mkdir -p "$folder"
    exec {descriptor}> "$folder/.build.lock"
    if ! flock -n "$descriptor"; then
        say "waiting for another build in $folder"
        flock "$descriptor"
    fi
}
