# shellcheck shell=bash
# Runs one libFuzzer target of the fuzz preset for a bounded time. Sourced after common.sh.

# run_fuzzer NAME SECONDS: fuzzes build/fuzz/NAME, growing a corpus in the build folder that is
# seeded from tests/fuzz/corpus/NAME/. Crash inputs are kept in build/fuzz/artifacts/.
# Returns the fuzzer's exit status (0 when it found nothing).
run_fuzzer() {
    local name="$1" seconds="$2"
    local fuzzer="$SUDOKU_ROOT/build/fuzz/$name"
    local corpus="$SUDOKU_ROOT/build/fuzz/corpus/$name"
    local seeds="$SUDOKU_ROOT/tests/fuzz/corpus/$name"
    local artifacts="$SUDOKU_ROOT/build/fuzz/artifacts"
    [[ -x "$fuzzer" ]] || { say "fuzzer $name is not built"; return 1; }
    mkdir -p "$corpus" "$artifacts"
    if [[ -d "$seeds" ]]; then
        cp -rn "$seeds"/. "$corpus"/
    fi
    say "fuzzing $name for $seconds s (corpus $corpus)"
    # -timeout bounds a single input: a hang must not outlive the time we gave the run.
    "$fuzzer" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
        -artifact_prefix="$artifacts/$name-" "$corpus"
}
