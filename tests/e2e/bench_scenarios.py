"""The start-up benchmark runs: a few alternating starts of each player and the bare window give
figures for every program. No time is asserted; the benchmark itself prints them."""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "bench"))
import startup_bench  # noqa: E402


def startup_bench_scenario(session, pairs):
    results = startup_bench.measure(session, pairs)
    for player in startup_bench.PLAYERS:
        for name in (player, f"{startup_bench.BARE} for {player}"):
            for moment in ("window", "puzzle"):
                figures = results[name][moment]
                assert len(figures) == pairs and all(math.isfinite(f) and f > 0 for f in figures), \
                    f"{name}, {moment} shown: {figures}"
            # The puzzle title comes with or after the window, never before.
            window, puzzle = results[name]["window"], results[name]["puzzle"]
            assert all(p >= w for w, p in zip(window, puzzle)), f"{name}: window {window}, puzzle {puzzle}"
    assert "median ratio" in startup_bench.report(results, pairs)


SCENARIOS = [
    ("start-up benchmark, 2 pairs per player", startup_bench_scenario, dict(pairs=2)),
]
