// Uniform random integers from a generator seeded once per run from the system's random
// source.
#define _CRT_RAND_S  // before <stdlib.h>: declares rand_s, the CRT's cryptographic source
#include <stdlib.h>

#include <random>

#include "platform/win32/win32_internal.h"

namespace tk {
namespace {

std::mt19937_64& Generator() {
    static std::mt19937_64 generator = [] {
        unsigned int words[2] = {0, 0};
        rand_s(&words[0]);
        rand_s(&words[1]);
        // The performance counter too, so that a failing rand_s still gives a new seed.
        LARGE_INTEGER counter;
        QueryPerformanceCounter(&counter);
        std::seed_seq seed{words[0], words[1], static_cast<unsigned int>(counter.LowPart),
                           static_cast<unsigned int>(counter.HighPart)};
        return std::mt19937_64(seed);
    }();
    return generator;
}

}  // namespace

int64_t RandomInteger(int64_t n) {
    if (n <= 0) return 0;
    // The distribution rejects out-of-range draws instead of taking a modulo: no bias.
    return std::uniform_int_distribution<int64_t>(0, n)(Generator());
}

}  // namespace tk
