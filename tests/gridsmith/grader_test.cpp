// Each technique on a small handmade candidate position: found where it applies, with exactly
// the expected placements or eliminations, and not found where it does not apply.
#include <gtest/gtest.h>

#include <initializer_list>

#include "gridsmith/grader.h"
#include "tests/gridsmith/support.h"

namespace {

int At(int row, int column) { return row * 9 + column; }

DigitMask Digits(std::initializer_list<int> digits) {
    DigitMask mask = 0;
    for (int d : digits) mask |= DigitBit(d);
    return mask;
}

// Every cell empty with every candidate: no technique applies.
CandidateGrid AllOpen() {
    CandidateGrid g;
    g.emptyCount = CellCount;
    for (DigitMask& c : g.candidates) c = AllDigits;
    return g;
}

void RemoveFrom(CandidateGrid& g, std::initializer_list<int> cells, std::initializer_list<int> digits) {
    for (int cell : cells) g.candidates[cell] &= ~Digits(digits);
}

// The cells whose candidates differ between two grids.
std::vector<int> ChangedCells(const CandidateGrid& before, const CandidateGrid& after) {
    std::vector<int> cells;
    for (int cell = 0; cell < CellCount; ++cell)
        if (before.candidates[cell] != after.candidates[cell]) cells.push_back(cell);
    return cells;
}

TEST(Grader, NoTechniqueAppliesToAnOpenGrid) {
    for (int code = NakedSingle; code <= HardestTechnique; ++code) {
        CandidateGrid g = AllOpen();
        EXPECT_FALSE(TechniqueOf(code)(g)) << code;
        EXPECT_TRUE(ChangedCells(AllOpen(), g).empty()) << code;
    }
}

TEST(Grader, NakedSinglePlacesTheOnlyCandidate) {
    CandidateGrid g = AllOpen();
    g.candidates[At(4, 4)] = DigitBit(5);
    ASSERT_TRUE(ApplyNakedSingle(g));
    EXPECT_EQ(g.digits[At(4, 4)], 5);
    EXPECT_EQ(g.emptyCount, 80);
    for (int peer : Tables.peers[At(4, 4)]) EXPECT_FALSE(g.candidates[peer] & DigitBit(5)) << peer;
    EXPECT_TRUE(g.candidates[At(0, 0)] & DigitBit(5));
}

TEST(Grader, HiddenSingleTakesTheOnlyPlaceOfADigitInAUnit) {
    CandidateGrid g = AllOpen();
    RemoveFrom(g, {At(0, 0), At(0, 1), At(0, 2), At(0, 3), At(0, 5), At(0, 6), At(0, 7), At(0, 8)}, {7});
    CandidateGrid nearMiss = g;
    nearMiss.candidates[At(0, 0)] |= DigitBit(7);  // two places left
    EXPECT_FALSE(ApplyHiddenSingle(nearMiss));
    EXPECT_FALSE(ApplyNakedSingle(g));
    ASSERT_TRUE(ApplyHiddenSingle(g));
    EXPECT_EQ(g.digits[At(0, 4)], 7);
    EXPECT_EQ(g.emptyCount, 80);
}

TEST(Grader, PointingEliminatesAlongTheRowAndTheColumn) {
    // Digit 3 of box 0 lies in its top row only: it leaves the rest of row 0.
    CandidateGrid row = AllOpen();
    RemoveFrom(row, {At(1, 0), At(1, 1), At(1, 2), At(2, 0), At(2, 1), At(2, 2)}, {3});
    const CandidateGrid rowBefore = row;
    ASSERT_TRUE(ApplyPointingBoxLine(row));
    EXPECT_EQ(ChangedCells(rowBefore, row), (std::vector<int>{At(0, 3), At(0, 4), At(0, 5), At(0, 6), At(0, 7), At(0, 8)}));
    EXPECT_FALSE(row.candidates[At(0, 8)] & DigitBit(3));
    EXPECT_FALSE(ApplyPointingBoxLine(row)) << "nothing left to eliminate";

    // Digit 6 of box 4 lies in its middle column only: it leaves the rest of column 4.
    CandidateGrid column = AllOpen();
    RemoveFrom(column, {At(3, 3), At(4, 3), At(5, 3), At(3, 5), At(4, 5), At(5, 5)}, {6});
    const CandidateGrid columnBefore = column;
    ASSERT_TRUE(ApplyPointingBoxLine(column));
    EXPECT_EQ(ChangedCells(columnBefore, column),
              (std::vector<int>{At(0, 4), At(1, 4), At(2, 4), At(6, 4), At(7, 4), At(8, 4)}));
}

TEST(Grader, BoxLineReductionEliminatesInTheBox) {
    // Digit 4 of row 0 lies in box 0 only: it leaves the other rows of box 0.
    CandidateGrid g = AllOpen();
    RemoveFrom(g, {At(0, 3), At(0, 4), At(0, 5), At(0, 6), At(0, 7), At(0, 8)}, {4});
    const CandidateGrid before = g;
    ASSERT_TRUE(ApplyPointingBoxLine(g));
    EXPECT_EQ(ChangedCells(before, g), (std::vector<int>{At(1, 0), At(1, 1), At(1, 2), At(2, 0), At(2, 1), At(2, 2)}));
    EXPECT_EQ(ApplySimplestStep(g), 0) << "the box-line step was the only one";
}

TEST(Grader, NakedPairInABoxLineIntersectionEliminatesInBothUnits) {
    CandidateGrid g = AllOpen();
    g.candidates[At(0, 0)] = g.candidates[At(0, 1)] = Digits({1, 2});
    const CandidateGrid before = g;
    EXPECT_EQ(ApplySimplestStep(g), NakedPair);
    std::vector<int> expected = {At(0, 2), At(0, 3), At(0, 4), At(0, 5), At(0, 6), At(0, 7), At(0, 8),
                                 At(1, 0), At(1, 1), At(1, 2), At(2, 0), At(2, 1), At(2, 2)};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(ChangedCells(before, g), expected);
    EXPECT_TRUE(g.candidates[At(3, 0)] & DigitBit(1)) << "column 0 below the box keeps its candidates";
}

TEST(Grader, NakedPairNeedsTwoCellsWithTheSameTwoDigits) {
    CandidateGrid g = AllOpen();
    g.candidates[At(0, 0)] = Digits({1, 2});
    g.candidates[At(0, 5)] = Digits({1, 3});
    EXPECT_FALSE(ApplyNakedPair(g));
    g.candidates[At(0, 5)] = Digits({1, 2});
    const CandidateGrid before = g;
    ASSERT_TRUE(ApplyNakedPair(g));
    EXPECT_EQ(ChangedCells(before, g).size(), 7u) << "the rest of row 0 only";
}

TEST(Grader, HiddenPairKeepsOnlyItsTwoDigits) {
    CandidateGrid g = AllOpen();
    RemoveFrom(g, {At(0, 2), At(0, 3), At(0, 4), At(0, 5), At(0, 6), At(0, 7), At(0, 8)}, {8, 9});
    CandidateGrid nearMiss = g;
    nearMiss.candidates[At(0, 2)] |= DigitBit(9);  // 9 has three places
    EXPECT_FALSE(ApplyHiddenPair(nearMiss));
    ASSERT_TRUE(ApplyHiddenPair(g));
    EXPECT_EQ(g.candidates[At(0, 0)], Digits({8, 9}));
    EXPECT_EQ(g.candidates[At(0, 1)], Digits({8, 9}));
    EXPECT_FALSE(ApplyHiddenPair(g)) << "nothing left to eliminate";
}

TEST(Grader, NakedTripleEliminatesItsDigitsFromTheUnit) {
    CandidateGrid g = AllOpen();
    g.candidates[At(0, 0)] = Digits({1, 2});
    g.candidates[At(0, 4)] = Digits({2, 3});
    g.candidates[At(0, 8)] = Digits({1, 3});
    EXPECT_FALSE(ApplyNakedPair(g));
    const CandidateGrid before = g;
    ASSERT_TRUE(ApplyNakedTriple(g));
    EXPECT_EQ(ChangedCells(before, g).size(), 6u);
    EXPECT_EQ(g.candidates[At(0, 1)], Digits({4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(g.candidates[At(1, 0)], AllDigits);
}

TEST(Grader, NakedTripleInABoxLineIntersectionEliminatesInBothUnits) {
    CandidateGrid g = AllOpen();
    g.candidates[At(0, 0)] = g.candidates[At(0, 1)] = g.candidates[At(0, 2)] = Digits({4, 5, 6});
    const CandidateGrid before = g;
    ASSERT_TRUE(ApplyNakedTriple(g));
    EXPECT_EQ(ChangedCells(before, g).size(), 12u) << "six cells of row 0 and six of box 0";
}

TEST(Grader, HiddenTripleKeepsOnlyItsThreeDigits) {
    CandidateGrid g = AllOpen();
    RemoveFrom(g, {At(0, 1), At(0, 2), At(0, 3), At(0, 5), At(0, 6), At(0, 7)}, {4, 5, 6});
    EXPECT_FALSE(ApplyHiddenPair(g));
    ASSERT_TRUE(ApplyHiddenTriple(g));
    for (int cell : {At(0, 0), At(0, 4), At(0, 8)}) EXPECT_EQ(g.candidates[cell], Digits({4, 5, 6})) << cell;
    EXPECT_EQ(g.candidates[At(0, 1)], Digits({1, 2, 3, 7, 8, 9}));
}

TEST(Grader, XWingInRowsAndInColumns) {
    // Rows as base: 5 in rows 1 and 5 only in columns 2 and 7.
    CandidateGrid rows = AllOpen();
    for (int column = 0; column < 9; ++column)
        if (column != 2 && column != 7) RemoveFrom(rows, {At(1, column), At(5, column)}, {5});
    EXPECT_FALSE(ApplyPointingBoxLine(rows));
    const CandidateGrid rowsBefore = rows;
    ASSERT_TRUE(ApplyXWing(rows));
    EXPECT_EQ(ChangedCells(rowsBefore, rows).size(), 14u) << "columns 2 and 7 outside rows 1 and 5";
    EXPECT_FALSE(rows.candidates[At(0, 2)] & DigitBit(5));
    EXPECT_TRUE(rows.candidates[At(1, 2)] & DigitBit(5));

    // Columns as base: 8 in columns 0 and 4 only in rows 3 and 8.
    CandidateGrid columns = AllOpen();
    for (int row = 0; row < 9; ++row)
        if (row != 3 && row != 8) RemoveFrom(columns, {At(row, 0), At(row, 4)}, {8});
    const CandidateGrid columnsBefore = columns;
    ASSERT_TRUE(ApplyXWing(columns));
    EXPECT_EQ(ChangedCells(columnsBefore, columns).size(), 14u) << "rows 3 and 8 outside columns 0 and 4";
    EXPECT_FALSE(columns.candidates[At(3, 1)] & DigitBit(8));

    // Three base rows over three columns are no X-Wing.
    CandidateGrid three = AllOpen();
    for (int column = 0; column < 9; ++column)
        if (column != 1 && column != 4 && column != 7) RemoveFrom(three, {At(0, column), At(3, column), At(7, column)}, {6});
    RemoveFrom(three, {At(0, 7), At(3, 1), At(7, 4)}, {6});
    EXPECT_FALSE(ApplyXWing(three));
}

TEST(Grader, SwordfishInRowsAndInColumns) {
    // 6 in rows 0, 3 and 7 only in columns 1, 4 and 7, two in each row.
    CandidateGrid rows = AllOpen();
    for (int column = 0; column < 9; ++column)
        if (column != 1 && column != 4 && column != 7) RemoveFrom(rows, {At(0, column), At(3, column), At(7, column)}, {6});
    RemoveFrom(rows, {At(0, 7), At(3, 1), At(7, 4)}, {6});
    const CandidateGrid rowsBefore = rows;
    ASSERT_TRUE(ApplySwordfish(rows));
    EXPECT_EQ(ChangedCells(rowsBefore, rows).size(), 18u) << "columns 1, 4 and 7 outside the base rows";
    EXPECT_TRUE(rows.candidates[At(0, 1)] & DigitBit(6));

    // The same pattern turned: 2 in columns 2, 5 and 8 only in rows 0, 4 and 6.
    CandidateGrid columns = AllOpen();
    for (int row = 0; row < 9; ++row)
        if (row != 0 && row != 4 && row != 6) RemoveFrom(columns, {At(row, 2), At(row, 5), At(row, 8)}, {2});
    RemoveFrom(columns, {At(6, 2), At(0, 5), At(4, 8)}, {2});
    const CandidateGrid columnsBefore = columns;
    ASSERT_TRUE(ApplySwordfish(columns));
    EXPECT_EQ(ChangedCells(columnsBefore, columns).size(), 18u);
    EXPECT_FALSE(columns.candidates[At(0, 0)] & DigitBit(2));
}

TEST(Grader, XyWingEliminatesFromCellsThatSeeBothPincers) {
    CandidateGrid g = AllOpen();
    g.candidates[At(0, 0)] = Digits({1, 2});  // pivot
    g.candidates[At(0, 5)] = Digits({1, 3});  // pincer in the pivot's row
    g.candidates[At(5, 0)] = Digits({2, 4});  // not a pincer: no common third digit
    EXPECT_FALSE(ApplyXyWing(g));
    g.candidates[At(5, 0)] = Digits({2, 3});  // pincer in the pivot's column
    const CandidateGrid before = g;
    ASSERT_TRUE(ApplyXyWing(g));
    EXPECT_EQ(ChangedCells(before, g), std::vector<int>{At(5, 5)});
    EXPECT_EQ(g.candidates[At(5, 5)], AllDigits & ~DigitBit(3));
}

TEST(Grader, XyzWingEliminatesFromCellsThatSeeAllThree) {
    CandidateGrid g = AllOpen();
    g.candidates[At(0, 0)] = Digits({1, 2, 3});  // pivot
    g.candidates[At(0, 7)] = Digits({1, 3});     // pincer in the pivot's row
    g.candidates[At(1, 1)] = Digits({2, 4});     // not a pincer: 4 is not the pivot's
    EXPECT_FALSE(ApplyXyzWing(g));
    g.candidates[At(1, 1)] = Digits({2, 3});  // pincer in the pivot's box
    EXPECT_FALSE(ApplyXyWing(g)) << "the pivot has three candidates";
    const CandidateGrid before = g;
    ASSERT_TRUE(ApplyXyzWing(g));
    EXPECT_EQ(ChangedCells(before, g), (std::vector<int>{At(0, 1), At(0, 2)}));
    EXPECT_FALSE(g.candidates[At(0, 1)] & DigitBit(3));
}

TEST(Grader, CodeIsTheHardestTechniqueNeeded) {
    struct Case {
        const char* puzzle;
        int code;
    };
    const Case cases[] = {
        // One empty cell: the last of its units, a naked single.
        {".34678912672195348198342567859761423426853791713924856961537284287419635345286179", NakedSingle},
        // A full grid needs nothing beyond the simplest.
        {"534678912672195348198342567859761423426853791713924856961537284287419635345286179", NakedSingle},
        // An empty grid is never solved.
        {".................................................................................", 0},
    };
    for (const Case& test : cases) EXPECT_EQ(GradePuzzle(GridFromText(test.puzzle)), test.code) << test.puzzle;
}

}  // namespace
