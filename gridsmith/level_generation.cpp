// Workers take blocks of attempt numbers in turn and hand back each block's accepted puzzles;
// the calling thread delivers the blocks in order. Workers stay at most a few blocks ahead of
// delivery, so memory stays small whatever the count.
#include "gridsmith/level_generation.h"

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

// gridsmith ships built for speed (gridsmith/CMakeLists.txt), as the benchmark's figures say.
#if defined(__OPTIMIZE_SIZE__) || !defined(__OPTIMIZE__)
#error "gridsmith is built with -O2"
#endif

namespace {

constexpr uint64_t AttemptsPerBlock = 16;
constexpr uint64_t BlocksAheadPerThread = 4;

struct Blocks {
    std::mutex lock;
    std::condition_variable workWanted, blockDone;
    std::map<uint64_t, std::vector<GeneratedPuzzle>> done;  // finished blocks not delivered yet
    uint64_t nextToStart = 0, nextToDeliver = 0, aheadLimit = 0;
    bool finished = false;
};

void Work(Blocks& blocks, int level, uint64_t seed, bool (*stopRequested)()) {
    std::unique_lock<std::mutex> guard(blocks.lock);
    while (true) {
        blocks.workWanted.wait(guard, [&] {
            return blocks.finished || blocks.nextToStart < blocks.nextToDeliver + blocks.aheadLimit;
        });
        if (blocks.finished) return;
        const uint64_t block = blocks.nextToStart++;
        guard.unlock();
        std::vector<GeneratedPuzzle> accepted;
        GeneratedPuzzle puzzle;
        for (uint64_t i = 0; i < AttemptsPerBlock && !stopRequested(); ++i) {
            if (TryLevelAttempt(level, seed, block * AttemptsPerBlock + i, puzzle)) accepted.push_back(puzzle);
        }
        guard.lock();
        blocks.done[block] = std::move(accepted);
        blocks.blockDone.notify_all();
    }
}

}  // namespace

int64_t GenerateLevel(int level, uint64_t seed, int64_t count, int threads, bool (*stopRequested)(),
                      const PuzzleSink& sink) {
    Blocks blocks;
    blocks.aheadLimit = BlocksAheadPerThread * static_cast<uint64_t>(threads);
    std::vector<std::thread> workers;
    for (int i = 0; i < threads; ++i) workers.emplace_back(Work, std::ref(blocks), level, seed, stopRequested);

    int64_t delivered = 0;
    bool stopped = false;
    while (delivered < count && !stopped) {
        std::vector<GeneratedPuzzle> next;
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
        for (const GeneratedPuzzle& puzzle : next) {
            if (delivered == count) break;
            if (!sink(puzzle)) {
                stopped = true;
                break;
            }
            ++delivered;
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
