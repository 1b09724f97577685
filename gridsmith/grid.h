// The 9×9 grid that every layer of gridsmith shares: digits cell by cell, digit bit masks and
// the tables of rows, columns, boxes and peers.
#pragma once

#include <array>
#include <cstdint>

constexpr int CellCount = 81;
constexpr int UnitCount = 27;  // units 0..8 are the rows, 9..17 the columns, 18..26 the boxes

// Digits of cells 0..80 row by row from the top left; 0 is an empty cell.
using Grid = std::array<uint8_t, CellCount>;

// A set of digits: bit d − 1 stands for digit d.
using DigitMask = uint16_t;
constexpr DigitMask AllDigits = 0x1FF;
constexpr DigitMask DigitBit(int digit) { return static_cast<DigitMask>(1u << (digit - 1)); }
// The bits of a 9-bit mask (every digit mask and every mask over a unit's nine positions), by
// table: the compiler's popcount is a library call on x86-64 without POPCNT, which gridsmith
// does not demand, and was its hottest function.
struct BitCountTable {
    uint8_t of[512];
};
constexpr BitCountTable MakeBitCountTable() {
    BitCountTable t{};
    for (int mask = 1; mask < 512; ++mask) t.of[mask] = static_cast<uint8_t>(t.of[mask >> 1] + (mask & 1));
    return t;
}
inline constexpr BitCountTable BitCounts = MakeBitCountTable();
inline int DigitCount(unsigned mask) { return BitCounts.of[mask & 0x1FF]; }
// The smallest digit of a non-empty mask.
inline int LowestDigit(unsigned mask) { return __builtin_ctz(mask) + 1; }

struct GridTables {
    uint8_t row[CellCount], column[CellCount], box[CellCount];
    uint8_t units[UnitCount][9];   // the cells of each unit in order
    uint8_t peers[CellCount][20];  // the other cells of a cell's row, column and box
    bool sees[CellCount][CellCount];  // two different cells that share a unit
};
constexpr GridTables MakeGridTables() {
    GridTables t{};
    for (int cell = 0; cell < CellCount; ++cell) {
        const int r = cell / 9, c = cell % 9, b = r / 3 * 3 + c / 3;
        t.row[cell] = r, t.column[cell] = c, t.box[cell] = b;
        t.units[r][c] = cell;
        t.units[9 + c][r] = cell;
        t.units[18 + b][r % 3 * 3 + c % 3] = cell;
    }
    for (int a = 0; a < CellCount; ++a) {
        int n = 0;
        for (int b = 0; b < CellCount; ++b) {
            const bool shares = t.row[a] == t.row[b] || t.column[a] == t.column[b] || t.box[a] == t.box[b];
            t.sees[a][b] = a != b && shares;
            if (t.sees[a][b]) t.peers[a][n++] = b;
        }
    }
    return t;
}
inline constexpr GridTables Tables = MakeGridTables();

// Whether every unit of a grid holds each digit 1..9 once.
bool IsValidSolution(const Grid& grid);

// The grid mirrored in its main diagonal: rows become columns.
Grid Transposed(const Grid& grid);
