// The canonical form is the smallest disguise, found without trying all 2 × 1,296 × 1,296 row and
// column arrangements. Its first row is 1 to 9 whatever the arrangement, since relabelling makes
// it so. Its second row is one of the other two rows of the first row's band, and it starts with a
// 4 in every arrangement that can be smallest: the first column of the second stack must hold the
// digit that the second row has in the first column. That leaves 24 column orders for each first
// column, 7,776 arrangements in all, and most of them lose within the second row. With the first
// band and the column order fixed, the rest is sorted: each band's rows in order, and the two
// bands by their first rows.
#include "gridsmith/grid_identity.h"

#include <algorithm>

namespace {

struct ColumnOrder {
    uint8_t column[9];    // the grid's column at each place
    uint8_t position[9];  // the place of each of the grid's columns
};

// The 1,296 orders that keep stacks together, filed by their first column and the column at
// place 3 (the start of the second stack): 24 each.
struct ColumnOrders {
    ColumnOrder byStart[9][9][24];
    int count[9][9];
};

ColumnOrders MakeColumnOrders() {
    static const uint8_t permutations[6][3] = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};
    ColumnOrders orders{};
    for (const auto& stacks : permutations) {
        for (const auto& first : permutations) {
            for (const auto& second : permutations) {
                for (const auto& third : permutations) {
                    const uint8_t* within[3] = {first, second, third};
                    ColumnOrder order{};
                    for (int place = 0; place < 9; ++place) {
                        const int column = stacks[place / 3] * 3 + within[place / 3][place % 3];
                        order.column[place] = static_cast<uint8_t>(column);
                        order.position[column] = static_cast<uint8_t>(place);
                    }
                    int& count = orders.count[order.column[0]][order.column[3]];
                    orders.byStart[order.column[0]][order.column[3]][count++] = order;
                }
            }
        }
    }
    return orders;
}

using Row = std::array<uint8_t, 9>;

// The grid with rows top, second and third as its first band, its columns in order, its digits
// relabelled so that the top row reads 1 to 9, and its other two bands sorted.
Grid Arranged(const Grid& g, const int firstBand[3], const ColumnOrder& order, const uint8_t columnOfDigit[10]) {
    uint8_t label[10] = {};
    for (int digit = 1; digit <= 9; ++digit) label[digit] = static_cast<uint8_t>(order.position[columnOfDigit[digit]] + 1);
    const auto rowOf = [&](int row) {
        Row arranged;
        for (int place = 0; place < 9; ++place) arranged[place] = label[g[row * 9 + order.column[place]]];
        return arranged;
    };
    Row rows[9];
    for (int i = 0; i < 3; ++i) rows[i] = rowOf(firstBand[i]);
    int at = 3;
    for (int band = 0; band < 3; ++band) {
        if (band == firstBand[0] / 3) continue;
        for (int i = 0; i < 3; ++i) rows[at + i] = rowOf(band * 3 + i);
        std::sort(rows + at, rows + at + 3);
        at += 3;
    }
    if (rows[6] < rows[3]) std::swap_ranges(rows + 3, rows + 6, rows + 6);
    Grid arranged;
    for (int row = 0; row < 9; ++row) std::copy(rows[row].begin(), rows[row].end(), arranged.begin() + row * 9);
    return arranged;
}

// The rank of a row among the 9! orders of 1 to 9.
uint32_t RankOfRow(const uint8_t* row) {
    uint32_t rank = 0;
    unsigned unused = 0x1FF;
    for (int place = 0; place < 9; ++place) {
        const unsigned bit = 1u << (row[place] - 1);
        rank = rank * static_cast<uint32_t>(9 - place) + static_cast<uint32_t>(DigitCount(unused & (bit - 1)));
        unused &= ~bit;
    }
    return rank;
}

}  // namespace

Grid CanonicalGrid(const Grid& grid) {
    static const ColumnOrders orders = MakeColumnOrders();
    Grid best{};
    bool found = false;
    const Grid transposed = Transposed(grid);
    for (const Grid* g : {&grid, &transposed}) {
        for (int top = 0; top < 9; ++top) {
            uint8_t columnOfDigit[10] = {};
            for (int column = 0; column < 9; ++column) columnOfDigit[(*g)[top * 9 + column]] = static_cast<uint8_t>(column);
            const int bandStart = top / 3 * 3;
            for (int step = 1; step <= 2; ++step) {
                const int firstBand[3] = {top, bandStart + (top % 3 + step) % 3, bandStart + (top % 3 + 3 - step) % 3};
                // For each column, the column of the top row that holds the second row's digit there:
                // the second row's label at a place is that column's place.
                uint8_t mapped[9];
                for (int column = 0; column < 9; ++column) mapped[column] = columnOfDigit[(*g)[firstBand[1] * 9 + column]];
                for (int first = 0; first < 9; ++first) {
                    const int start = mapped[first];
                    for (int i = 0; i < orders.count[first][start]; ++i) {
                        const ColumnOrder& order = orders.byStart[first][start][i];
                        if (found) {  // a second row larger than the best's loses at once
                            int sign = 0;
                            for (int place = 1; place < 9 && !sign; ++place) {
                                const int label = order.position[mapped[order.column[place]]] + 1;
                                sign = label - best[9 + place];
                            }
                            if (sign > 0) continue;
                        }
                        const Grid candidate = Arranged(*g, firstBand, order, columnOfDigit);
                        if (!found || candidate < best) best = candidate, found = true;
                    }
                }
            }
        }
    }
    return best;
}

GridKey KeyOfGrid(const Grid& grid) {
    const Grid canonical = CanonicalGrid(grid);
    uint64_t ranks[7];
    for (int row = 1; row <= 7; ++row) ranks[row - 1] = RankOfRow(canonical.data() + row * 9);
    GridKey key;
    key.rows2to4 = ranks[0] | ranks[1] << 19 | ranks[2] << 38;
    key.rows5to7 = ranks[3] | ranks[4] << 19 | ranks[5] << 38;
    key.row8 = static_cast<uint32_t>(ranks[6]);
    return key;
}
