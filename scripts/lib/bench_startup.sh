# shellcheck shell=bash
# The start-up benchmark of the players under Wine. Sourced after common.sh.

# bench_startup [--pairs N]: builds the windows preset, then prints how long each player takes
# from its start to its first puzzle on screen against a bare Win32 window, in alternating
# starts on a private X display and Wine prefix (tests/bench/startup_bench.py).
bench_startup() {
    "$SUDOKU_ROOT/scripts/build" windows >&2 || return 1
    python3 "$SUDOKU_ROOT/tests/bench/startup_bench.py" --build-dir "$SUDOKU_ROOT/build/windows" "$@"
}
