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

# Runs a command as root: directly when we are root, else through sudo.
as_root() {
    if [[ $EUID -eq 0 ]]; then
        "$@"
    else
        sudo "$@"
    fi
}
