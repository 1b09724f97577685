// Open addressing with linear probing: a slot holds the key itself, so a lookup reads no record.
// Lookups are few (one a puzzle), so a full table costs little.
#include "gridsmith/grid_set.h"

#include <algorithm>

namespace {

uint64_t HashOf(const GridKey& key) {
    uint64_t hash = key.rows2to4 * 0x9E3779B97F4A7C15ull ^ key.rows5to7;
    hash = (hash ^ (hash >> 31)) * 0xBF58476D1CE4E5B9ull ^ key.row8;
    hash = (hash ^ (hash >> 29)) * 0x94D049BB133111EBull;
    return hash ^ (hash >> 32);
}

size_t HomeOf(const GridKey& key, size_t capacity) {
    return static_cast<size_t>((static_cast<unsigned __int128>(HashOf(key)) * capacity) >> 64);
}

bool Holds(const GridSet::Slot& slot, const GridKey& key) {
    return slot.rows2to4 == key.rows2to4 && slot.rows5to7 == key.rows5to7 && slot.row8 == key.row8;
}

void Place(std::vector<GridSet::Slot>& slots, const GridSet::Slot& slot) {
    const GridKey key{slot.rows2to4, slot.rows5to7, slot.row8};
    size_t at = HomeOf(key, slots.size());
    while (slots[at].numberPlusOne) at = at + 1 == slots.size() ? 0 : at + 1;
    slots[at] = slot;
}

// The capacity that keeps count records at most 85 % full: 28 bytes a record. A set that grows
// takes a fifth more than it needs, so that the old slots and the new ones together stay within
// 64 bytes a record while it moves.
size_t CapacityFor(int64_t count) { return static_cast<size_t>(count * 20 / 17 + 8); }

void Rebuild(GridSet& set, size_t capacity) {
    std::vector<GridSet::Slot> slots(capacity, GridSet::Slot{});
    for (const GridSet::Slot& slot : set.slots)
        if (slot.numberPlusOne) Place(slots, slot);
    set.slots.swap(slots);
}

}  // namespace

void ReserveGrids(GridSet& set, int64_t expected) {
    if (CapacityFor(expected) > set.slots.size()) Rebuild(set, CapacityFor(expected));
}

void AddGrid(GridSet& set, const GridKey& key, int64_t number) {
    if (CapacityFor(set.size + 1) > set.slots.size()) Rebuild(set, CapacityFor((set.size + 1) * 6 / 5 + 1));
    Place(set.slots, GridSet::Slot{key.rows2to4, key.rows5to7, key.row8, static_cast<uint32_t>(number + 1)});
    ++set.size;
}

std::vector<int64_t> RecordsWithGrid(const GridSet& set, const GridKey& key) {
    std::vector<int64_t> numbers;
    if (set.slots.empty()) return numbers;
    for (size_t at = HomeOf(key, set.slots.size()); set.slots[at].numberPlusOne; at = at + 1 == set.slots.size() ? 0 : at + 1)
        if (Holds(set.slots[at], key)) numbers.push_back(set.slots[at].numberPlusOne - int64_t{1});
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}
