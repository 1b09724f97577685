// Bit boards: for each digit, the cells where it is or may still go, one 27-bit word a band of
// three rows (bit 9 · row within the band + column, which is the cell's index within the band).
// Singles are placed until none is left, and only then does the search branch, on a cell with
// the fewest candidates it can see cheaply (two, or else any open one).
#include "gridsmith/solver.h"

namespace {

constexpr int BandCount = 3, BandSize = 27;
constexpr uint32_t BandCells = (1u << BandSize) - 1;
constexpr uint32_t FirstRow = 0x1FF;
constexpr uint32_t FirstBox = 0x7 | 0x7 << 9 | 0x7 << 18;
constexpr uint32_t FirstColumn = 1 | 1 << 9 | 1 << 18;

struct BandTables {
    uint32_t peers[BandSize];  // the other cells of a cell's row and box, all within its band
    uint32_t spread[512];      // a digit mask with bit d moved to bit 3 · d
    // A band's cells in a set of its rows (bit r: row r of the band), of its boxes, or of columns.
    uint32_t inRows[8], inBoxes[8], inColumns[512];
};
constexpr BandTables MakeBandTables() {
    BandTables t{};
    for (int i = 0; i < BandSize; ++i)
        t.peers[i] = ((FirstRow << 9 * (i / 9)) | (FirstBox << 3 * (i % 9 / 3))) & ~(1u << i);
    for (int mask = 0; mask < 512; ++mask) {
        for (int d = 0; d < 9; ++d) {
            if (!(mask >> d & 1)) continue;
            t.spread[mask] |= 1u << 3 * d;
            t.inColumns[mask] |= FirstColumn << d;
            if (mask < 8 && d < 3) t.inRows[mask] |= FirstRow << 9 * d, t.inBoxes[mask] |= FirstBox << 3 * d;
        }
    }
    return t;
}
constexpr BandTables Band = MakeBandTables();

struct Board {
    uint32_t places[BandCount][9];  // by band and digit 0..8: where the digit is or may go
    uint32_t open[BandCount];       // the cells still empty
    // By digit, bit r (row, column or box r): the units where the digit is placed already.
    uint16_t rowsDone[9], columnsDone[9], boxesDone[9];
    uint32_t bandsToLook;    // bit 3 · digit + band: the band's rows and boxes may hold a new single
    uint32_t columnsToLook;  // bit digit: its columns may hold a new single
};

inline void MarkPlaced(Board& board, int digit, int band, int index) {
    const int column = index % 9;
    board.rowsDone[digit] |= static_cast<uint16_t>(1u << (3 * band + index / 9));
    board.columnsDone[digit] |= static_cast<uint16_t>(1u << column);
    board.boxesDone[digit] |= static_cast<uint16_t>(1u << (3 * band + column / 3));
}

// Rules digit out of the peers of the cell at index of band, and marks its units done.
inline void RuleOutPeers(Board& board, int digit, int band, int index) {
    const uint32_t kept = board.places[band][digit] & ~Band.peers[index];
    const uint32_t column = FirstColumn << (index % 9);
    board.places[0][digit] &= ~column, board.places[1][digit] &= ~column, board.places[2][digit] &= ~column;
    board.places[band][digit] = kept;
    MarkPlaced(board, digit, band, index);
}

// Puts digit into an open cell that it may take: no other digit there, and no digit among its
// peers.
inline void Place(Board& board, int digit, int band, int index) {
    const uint32_t bit = 1u << index;
    uint32_t* inBand = board.places[band];
    uint32_t had = 0;  // the digits that could go in the cell
#pragma GCC unroll 9
    for (int d = 0; d < 9; ++d) {
        had |= (inBand[d] >> index & 1) << d;
        inBand[d] &= ~bit;
    }
    RuleOutPeers(board, digit, band, index);
    inBand[digit] |= bit;
    board.open[band] &= ~bit;
    board.bandsToLook |= Band.spread[had] << band | 7u << 3 * digit;
    board.columnsToLook |= had | 1u << digit;
}

// Places naked and hidden singles until there are none; false on a contradiction: an open cell
// with no digit left, or a unit where a digit it lacks has no place.
bool PlaceSingles(Board& board) {
    bool placed = true;
    while (placed) {
        placed = false;
        for (int band = 0; band < BandCount; ++band) {
            const uint32_t* inBand = board.places[band];
            uint32_t once = 0, twice = 0;
#pragma GCC unroll 9
            for (int d = 0; d < 9; ++d) {
                twice |= once & inBand[d];
                once |= inBand[d];
            }
            if (board.open[band] & ~once) return false;
            for (uint32_t singles = board.open[band] & ~twice; singles; singles &= singles - 1) {
                const int index = __builtin_ctz(singles);
                int d = 0;
                while (d < 9 && !(inBand[d] >> index & 1)) ++d;
                if (d == 9) return false;  // a single placed before took its last digit
                Place(board, d, band, index);
                placed = true;
            }
        }
        // A unit where the digit is not placed yet has only open cells among its places.
        while (board.bandsToLook) {
            const int look = __builtin_ctz(board.bandsToLook), d = look / 3, band = look % 3;
            board.bandsToLook &= board.bandsToLook - 1;
            for (uint32_t rows = ~board.rowsDone[d] >> 3 * band & 7; rows; rows &= rows - 1) {
                const uint32_t row = board.places[band][d] & (FirstRow << 9 * __builtin_ctz(rows));
                if (!row) return false;
                if (!(row & (row - 1))) Place(board, d, band, __builtin_ctz(row)), placed = true;
            }
            for (uint32_t boxes = ~board.boxesDone[d] >> 3 * band & 7; boxes; boxes &= boxes - 1) {
                const uint32_t box = board.places[band][d] & (FirstBox << 3 * __builtin_ctz(boxes));
                if (!box) return false;
                if (!(box & (box - 1))) Place(board, d, band, __builtin_ctz(box)), placed = true;
            }
        }
        while (board.columnsToLook) {
            const int d = __builtin_ctz(board.columnsToLook);
            board.columnsToLook &= board.columnsToLook - 1;
            uint32_t once = 0, twice = 0;  // by column, over the nine rows
            for (int band = 0; band < BandCount; ++band) {
                for (int row = 0; row < 3; ++row) {
                    const uint32_t inRow = board.places[band][d] >> 9 * row & FirstRow;
                    twice |= once & inRow;
                    once |= inRow;
                }
            }
            if (once != FirstRow) return false;
            for (uint32_t singles = once & ~twice & ~board.columnsDone[d]; singles; singles &= singles - 1) {
                const uint32_t column = FirstColumn << __builtin_ctz(singles);
                int band = 0;
                while (band < BandCount && !(board.places[band][d] & column)) ++band;
                if (band == BandCount) return false;  // a single placed before took its last place
                Place(board, d, band, __builtin_ctz(board.places[band][d] & column));
                placed = true;
            }
        }
    }
    return true;
}

struct Search {
    int limit = 1, found = 0;
    Grid* firstSolution = nullptr;
};

Grid GridOf(const Board& board) {
    Grid grid{};
    for (int band = 0; band < BandCount; ++band)
        for (int d = 0; d < 9; ++d)
            for (uint32_t cells = board.places[band][d]; cells; cells &= cells - 1)
                grid[BandSize * band + __builtin_ctz(cells)] = static_cast<uint8_t>(d + 1);
    return grid;
}

// True when the limit has been reached and the search must stop.
bool SearchFrom(Board& board, Search& s) {
    if (!PlaceSingles(board)) return false;
    int band = 0;
    uint32_t choice = 0;
    for (int b = 0; b < BandCount && !choice; ++b) {
        uint32_t once = 0, twice = 0, thrice = 0;
        for (int d = 0; d < 9; ++d) {
            thrice |= twice & board.places[b][d];
            twice |= once & board.places[b][d];
            once |= board.places[b][d];
        }
        band = b, choice = board.open[b] & ~thrice;  // open cells of two candidates
    }
    for (int b = 0; b < BandCount && !choice; ++b) band = b, choice = board.open[b];
    if (!choice) {
        if (s.found++ == 0 && s.firstSolution) *s.firstSolution = GridOf(board);
        return s.found >= s.limit;
    }
    const int index = __builtin_ctz(choice);
    for (int d = 0; d < 9; ++d) {
        if (!(board.places[band][d] >> index & 1)) continue;
        Board next = board;
        Place(next, d, band, index);
        if (SearchFrom(next, s)) return true;
    }
    return false;
}

// The bits of a cell's row, column and box among the units of their kind.
struct UnitBits {
    uint16_t row, column, box;
};
inline UnitBits UnitBitsOf(int cell) {
    const int row = cell / 9, column = cell % 9;
    return {static_cast<uint16_t>(1u << row), static_cast<uint16_t>(1u << column),
            static_cast<uint16_t>(1u << (row / 3 * 3 + column / 3))};
}

// Enters givens known by digit: their cells, by band, and the rows, columns and boxes that hold
// them. A digit may go where no given of it shares the row, the column or the box.
void EnterGivens(Board& board, const uint32_t given[BandCount][9], const uint16_t rows[9], const uint16_t columns[9],
                 const uint16_t boxes[9]) {
    uint32_t filled[BandCount] = {};
    for (int band = 0; band < BandCount; ++band)
        for (int d = 0; d < 9; ++d) filled[band] |= given[band][d];
    for (int d = 0; d < 9; ++d) {
        board.rowsDone[d] = rows[d], board.columnsDone[d] = columns[d], board.boxesDone[d] = boxes[d];
        const uint32_t freeColumns = Band.inColumns[~columns[d] & 0x1FF];
        for (int band = 0; band < BandCount; ++band) {
            const uint32_t free =
                Band.inRows[~rows[d] >> 3 * band & 7] & Band.inBoxes[~boxes[d] >> 3 * band & 7] & freeColumns;
            board.places[band][d] = (free & ~filled[band]) | given[band][d];
        }
    }
    for (int band = 0; band < BandCount; ++band) board.open[band] = BandCells & ~filled[band];
    board.bandsToLook = (1u << BandSize) - 1;
    board.columnsToLook = AllDigits;
}

// Enters the givens of a puzzle; false when two of them clash or a digit is out of range.
bool StartBoard(Board& board, const Grid& puzzle) {
    uint32_t given[BandCount][9] = {};
    uint16_t rows[9] = {}, columns[9] = {}, boxes[9] = {};
    for (int cell = 0; cell < CellCount; ++cell) {
        const int digit = puzzle[cell];
        if (!digit) continue;
        if (digit > 9) return false;
        const int d = digit - 1;
        const UnitBits bits = UnitBitsOf(cell);
        const bool seesItsLike = (rows[d] & bits.row) || (columns[d] & bits.column) || (boxes[d] & bits.box);
        if (seesItsLike) return false;
        rows[d] |= bits.row, columns[d] |= bits.column, boxes[d] |= bits.box;
        given[cell / BandSize][d] |= 1u << cell % BandSize;
    }
    EnterGivens(board, given, rows, columns, boxes);
    return true;
}

}  // namespace

int CountSolutions(const Grid& puzzle, int limit, Grid* solution) {
    Board board;
    if (!StartBoard(board, puzzle)) return 0;
    Search s;
    s.limit = limit;
    s.firstSolution = solution;
    SearchFrom(board, s);
    return s.found;
}

DugGivens::DugGivens(const Grid& solution) {
    for (int cell = 0; cell < CellCount; ++cell) {
        const int d = solution[cell] - 1;
        const UnitBits bits = UnitBitsOf(cell);
        given_[cell / BandSize][d] |= 1u << cell % BandSize;
        rows_[d] |= bits.row, columns_[d] |= bits.column, boxes_[d] |= bits.box;
    }
}

void DugGivens::TakeOut(int cell, int digit) {
    const int d = digit - 1;
    const UnitBits bits = UnitBitsOf(cell);
    given_[cell / BandSize][d] &= ~(1u << cell % BandSize);
    rows_[d] &= static_cast<uint16_t>(~bits.row);
    columns_[d] &= static_cast<uint16_t>(~bits.column);
    boxes_[d] &= static_cast<uint16_t>(~bits.box);
}

bool DugGivens::HasSolutionWithout(int cell, int digit) const {
    DugGivens emptied = *this;
    emptied.TakeOut(cell, digit);
    Board board;
    EnterGivens(board, emptied.given_, emptied.rows_, emptied.columns_, emptied.boxes_);
    board.places[cell / BandSize][digit - 1] &= ~(1u << cell % BandSize);
    Search s;
    SearchFrom(board, s);
    return s.found > 0;
}
