// Workers take blocks of attempt numbers in turn and hand back each block's puzzles; the calling
// thread takes them in attempt order. Workers stay at most a few blocks ahead of delivery. What
// grows with the count is the set of the solution grids delivered: at most 34 bytes a puzzle, 62
// while it grows (grid_set.h).
//
// In the even mix, attempt number i aims at code lowest + i mod k of the band. Whether a puzzle is
// taken depends only on the puzzles before it: it is dropped when its attempt's aim or its own code
// already has its share, or when an earlier puzzle has the same solution grid in disguise (which a
// puzzle that is the same in disguise has too). A worker skips an attempt whose aim has its share
// already, since that attempt's puzzle would be dropped anyway; so the result stays the same
// whatever the threads.
#include "gridsmith/level_generation.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "gridsmith/grid_set.h"

// gridsmith ships built for speed (gridsmith/CMakeLists.txt), as the benchmark's figures say.
#if defined(__OPTIMIZE_SIZE__) || !defined(__OPTIMIZE__)
#error "gridsmith is built with -O2"
#endif

namespace {

constexpr uint64_t AttemptsPerBlock = 16;
constexpr uint64_t BlocksAheadPerThread = 4;

struct Attempt {
    int aim = 0;  // the code aimed at; 0 in the natural mix
    GeneratedPuzzle puzzle;
    GridKey grid;  // the key of the puzzle's solution, made on the worker's thread
};

struct Blocks {
    std::mutex lock;
    std::condition_variable workWanted, blockDone;
    std::map<uint64_t, std::vector<Attempt>> done;  // finished blocks not delivered yet
    uint64_t nextToStart = 0, nextToDeliver = 0, aheadLimit = 0;
    bool finished = false;
    std::atomic<bool> shareTaken[LastTechniqueCode + 1] = {};  // by code, in the even mix
};

struct Plan {
    int level = 0;
    Mix mix = Mix::Natural;
    uint64_t seed = 0;
};

int AimOf(const LevelRule& rule, uint64_t attempt) {
    const int codes = rule.highestCode - rule.lowestCode + 1;
    return rule.lowestCode + static_cast<int>(attempt % static_cast<uint64_t>(codes));
}

void Work(Blocks& blocks, const Plan& plan, bool (*stopRequested)()) {
    const LevelRule& rule = RuleOf(plan.level);
    std::unique_lock<std::mutex> guard(blocks.lock);
    while (true) {
        blocks.workWanted.wait(guard, [&] {
            return blocks.finished || blocks.nextToStart < blocks.nextToDeliver + blocks.aheadLimit;
        });
        if (blocks.finished) return;
        const uint64_t block = blocks.nextToStart++;
        guard.unlock();
        std::vector<Attempt> made;
        for (uint64_t i = 0; i < AttemptsPerBlock && !stopRequested(); ++i) {
            const uint64_t number = block * AttemptsPerBlock + i;
            Attempt attempt;
            bool madeOne = false;
            if (plan.mix == Mix::Natural) {
                madeOne = TryLevelAttempt(plan.level, plan.seed, number, attempt.puzzle);
            } else {
                attempt.aim = AimOf(rule, number);
                if (!blocks.shareTaken[attempt.aim])
                    madeOne = TryTargetedAttempt(plan.level, attempt.aim, plan.seed, number, attempt.puzzle);
            }
            if (!madeOne) continue;
            attempt.grid = KeyOfGrid(attempt.puzzle.solution);
            made.push_back(attempt);
        }
        guard.lock();
        blocks.done[block] = std::move(made);
        blocks.blockDone.notify_all();
    }
}

}  // namespace

Shares EvenShares(int level, int64_t count) {
    const LevelRule& rule = RuleOf(level);
    const int codes = rule.highestCode - rule.lowestCode + 1;
    Shares shares;
    for (int i = 0; i < codes; ++i) shares.of[rule.lowestCode + i] = count / codes + (i < count % codes ? 1 : 0);
    return shares;
}

int64_t GenerateLevel(int level, Mix mix, uint64_t seed, int64_t count, int threads, bool (*stopRequested)(),
                      const PuzzleSink& sink) {
    const Plan plan{level, mix, seed};
    const Shares shares = mix == Mix::Even ? EvenShares(level, count) : Shares{};
    Blocks blocks;
    blocks.aheadLimit = BlocksAheadPerThread * static_cast<uint64_t>(threads);
    // A code whose share is 0 (a count below the band's size) is never aimed at.
    const LevelRule& rule = RuleOf(level);
    for (int code = rule.lowestCode; mix == Mix::Even && code <= rule.highestCode; ++code)
        blocks.shareTaken[code] = shares.of[code] == 0;
    std::vector<std::thread> workers;
    for (int i = 0; i < threads; ++i) workers.emplace_back(Work, std::ref(blocks), std::cref(plan), stopRequested);

    GridSet taken;  // grows as puzzles come: a count that is never reached takes no memory ahead
    int64_t delivered = 0, byCode[LastTechniqueCode + 1] = {};
    bool stopped = false;
    while (delivered < count && !stopped) {
        std::vector<Attempt> next;
        {
            std::unique_lock<std::mutex> guard(blocks.lock);
            // Waits in short steps: an interrupt sets its flag without waking anyone.
            while (!blocks.done.count(blocks.nextToDeliver) && !stopRequested())
                blocks.blockDone.wait_for(guard, std::chrono::milliseconds(50));
            // A block finished after the stop may have been cut short, so it is never used.
            if (stopRequested()) break;
            next = std::move(blocks.done[blocks.nextToDeliver]);
            blocks.done.erase(blocks.nextToDeliver++);
            blocks.workWanted.notify_all();
        }
        for (const Attempt& attempt : next) {
            const GeneratedPuzzle& puzzle = attempt.puzzle;
            if (delivered == count || stopped) break;
            if (mix == Mix::Even && (blocks.shareTaken[attempt.aim] || byCode[puzzle.code] >= shares.of[puzzle.code]))
                continue;
            if (!RecordsWithGrid(taken, attempt.grid).empty()) continue;
            if (!sink(puzzle)) {
                stopped = true;
                break;
            }
            AddGrid(taken, attempt.grid, delivered++);
            if (++byCode[puzzle.code] == shares.of[puzzle.code]) blocks.shareTaken[puzzle.code] = true;
        }
    }
    {
        std::lock_guard<std::mutex> guard(blocks.lock);
        blocks.finished = true;
        blocks.workWanted.notify_all();
    }
    for (std::thread& worker : workers) worker.join();
    return delivered;
}
