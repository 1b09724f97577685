// A small seeded pseudo-random generator (SplitMix64) that gives the same numbers on every
// platform and compiler, so that a seed always makes the same library files.
#pragma once

#include <cstdint>

struct Random {
    uint64_t state = 0;
};

inline uint64_t NextRandom(Random& random) {
    uint64_t z = (random.state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// A number in 0..bound − 1 for 0 < bound < 2^32 (the bias is below 2^-32).
inline uint32_t RandomBelow(Random& random, uint32_t bound) {
    return static_cast<uint32_t>(((NextRandom(random) >> 32) * bound) >> 32);
}

// A generator of its own for each (seed, stream, index), independent of any other.
inline Random RandomFor(uint64_t seed, uint64_t stream, uint64_t index) {
    Random mixer{seed};
    mixer.state ^= NextRandom(mixer) + stream;
    mixer.state ^= NextRandom(mixer) + index;
    return Random{NextRandom(mixer)};
}

// Shuffles items in place (Fisher–Yates).
template <typename T>
void Shuffle(Random& random, T* items, int count) {
    for (int i = count - 1; i > 0; --i) {
        const int j = static_cast<int>(RandomBelow(random, static_cast<uint32_t>(i + 1)));
        const T swap = items[i];
        items[i] = items[j];
        items[j] = swap;
    }
}
