// What each technique code of the even mix costs: attempts aimed at the code on one thread, for a
// fixed share of CPU time per code, with how many gave a puzzle of that code. Prints, per code,
// the attempts, the seconds, the hits, the hits per attempt and the hits per CPU second: the rare
// codes set the pace of a level, since each code gets an equal share of its puzzles, and the hits
// per attempt say how cheap an attempt would have to be for a given pace.
//   technique_bench [SECONDS_PER_CODE]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "gridsmith/generator.h"
#include "library/library_format.h"

namespace {

double CpuSeconds() { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

}  // namespace

int main(int argc, char** argv) {
    const double secondsPerCode = argc > 1 ? std::atof(argv[1]) : 2.0;
    std::printf("%-7s %4s %-14s %9s %8s %6s %9s %10s\n", "level", "code", "technique", "attempts", "seconds", "hits",
                "hits/att", "hits/cpu-s");
    for (int level = 2; level <= 4; ++level) {
        const LevelRule& rule = RuleOf(level);
        for (int code = rule.lowestCode; code <= rule.highestCode; ++code) {
            const double start = CpuSeconds();
            double spent = 0;
            long attempts = 0, hits = 0;
            GeneratedPuzzle puzzle;
            while (spent < secondsPerCode) {
                hits += TryTargetedAttempt(level, code, 1, static_cast<uint64_t>(attempts++), puzzle) && puzzle.code == code;
                spent = CpuSeconds() - start;
            }
            std::printf("%-7s %4d %-14s %9ld %8.2f %6ld %8.2f%% %10.1f\n", rule.name, code, TechniqueNames[code], attempts,
                        spent, hits, 100.0 * hits / attempts, hits / spent);
        }
    }
}
