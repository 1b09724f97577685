// Uniform random integers from a generator seeded once per run from the system's random
// source.
#include <random>

#include "platform/gtk/gtk_internal.h"

namespace tk {
namespace {

std::mt19937_64& Generator() {
    static std::mt19937_64 generator = [] {
        std::random_device device;
        std::seed_seq seed{device(), device(), device(), device()};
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
