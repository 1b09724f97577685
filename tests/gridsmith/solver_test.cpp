// The exact solver against known grids, and every step of the grader against the solution
// over thousands of generated puzzles, whose uniqueness an independent solver confirms.
#include <gtest/gtest.h>

#include <algorithm>

#include "gridsmith/generator.h"
#include "gridsmith/grader.h"
#include "gridsmith/solver.h"
#include "tests/gridsmith/support.h"

namespace {

const char* const solvedText = "534678912672195348198342567859761423426853791713924856961537284287419635345286179";
const char* const minimalText = "..7...69..6..14........3.1.....98......1....24.8...7..9......4.7.65.2....5.......";

TEST(Solver, CountsUpToItsLimit) {
    struct Case {
        const char* name;
        std::string puzzle;
        int limit, count;
    };
    std::string clash = solvedText;
    clash[1] = '5';  // two 5s in the first row
    std::string twoWays = solvedText;
    // Rows 0 and 3 hold 6 and 7 crosswise in columns 3 and 4, within two boxes: emptied, the
    // rectangle can flip.
    for (int cell : {3, 4, 30, 31}) twoWays[cell] = '.';
    const Case cases[] = {
        {"full grid", solvedText, 2, 1},
        {"minimal puzzle", minimalText, 2, 1},
        {"empty grid, limit 2", std::string(81, '.'), 2, 2},
        {"empty grid, limit 5", std::string(81, '.'), 5, 5},
        {"clashing givens", clash, 2, 0},
        {"an emptied rectangle", twoWays, 5, 2},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const Grid puzzle = GridFromText(test.puzzle);
        EXPECT_EQ(CountSolutions(puzzle, test.limit), test.count);
        EXPECT_EQ(BacktrackingCount(puzzle, test.limit), test.count) << "the independent solver disagrees";
    }
    Grid solution;
    ASSERT_EQ(CountSolutions(GridFromText(minimalText), 1, &solution), 1);
    EXPECT_TRUE(IsValidSolution(solution));
}

// The givens of a puzzle dug from a full grid: those of the grid, less the clues taken out.
DugGivens GivensOf(const Grid& puzzle, const Grid& solution) {
    DugGivens givens(solution);
    for (int cell = 0; cell < CellCount; ++cell)
        if (!puzzle[cell]) givens.TakeOut(cell, solution[cell]);
    return givens;
}

TEST(Solver, HasSolutionWithoutTellsWhetherAClueIsNeeded) {
    const Grid solved = GridFromText(solvedText);
    EXPECT_FALSE(DugGivens(solved).HasSolutionWithout(0, 5)) << "one cell emptied from a full grid";
    const Grid minimal = GridFromText(minimalText);
    Grid solution;
    ASSERT_EQ(CountSolutions(minimal, 1, &solution), 1);
    const DugGivens givens = GivensOf(minimal, solution);
    for (int cell = 0; cell < CellCount; ++cell) {
        if (!minimal[cell]) continue;
        // In a minimal puzzle every clue is needed.
        Grid without = minimal;
        without[cell] = 0;
        EXPECT_TRUE(givens.HasSolutionWithout(cell, minimal[cell])) << cell;
        EXPECT_EQ(BacktrackingCount(without, 2), 2) << cell;
    }
}

// Random clue sets of random grids, from many solutions to one, against the plain backtracker:
// the count up to a limit, the first solution of a unique one, and every clue's need.
TEST(Solver, AgreesWithBacktrackingOnRandomClueSets) {
    for (int trial = 0; trial < 120; ++trial) {
        Random random = RandomFor(7, 1, static_cast<uint64_t>(trial));
        const Grid grid = MakeFullGrid(random);
        Grid puzzle = grid;
        const uint32_t keepPercent = 30 + static_cast<uint32_t>(trial % 5) * 5;  // some 24 to 41 clues
        for (uint8_t& digit : puzzle)
            if (RandomBelow(random, 100) >= keepPercent) digit = 0;
        SCOPED_TRACE(trial);
        const int count = BacktrackingCount(puzzle, 3);
        Grid solution{};
        ASSERT_EQ(CountSolutions(puzzle, 3, &solution), count);
        EXPECT_TRUE(IsValidSolution(solution));
        if (count != 1) continue;
        EXPECT_EQ(solution, grid);
        const DugGivens givens = GivensOf(puzzle, grid);
        for (int cell = 0; cell < CellCount; ++cell) {
            if (!puzzle[cell]) continue;
            Grid without = puzzle;
            without[cell] = 0;
            EXPECT_EQ(givens.HasSolutionWithout(cell, puzzle[cell]), BacktrackingCount(without, 2) == 2) << cell;
        }
    }
}

TEST(Generator, FullGridsAreValidAndDiffer) {
    Random random = RandomFor(1, 2, 3);
    const Grid first = MakeFullGrid(random), second = MakeFullGrid(random);
    EXPECT_TRUE(IsValidSolution(first));
    EXPECT_TRUE(IsValidSolution(second));
    EXPECT_NE(first, second);
}

// Every placement and elimination of the grader agrees with the puzzle's solution, over
// thousands of minimal puzzles, whatever their code; every technique is seen at work.
TEST(Grader, EveryStepAgreesWithTheSolution) {
    constexpr int Puzzles = 2500;
    int64_t steps[HardestTechnique + 1] = {};
    for (int index = 0; index < Puzzles; ++index) {
        Random random = RandomFor(2024, 0, static_cast<uint64_t>(index));
        const Grid solution = MakeFullGrid(random);
        Grid puzzle = solution;
        uint8_t removed[CellCount];
        DigPuzzle(puzzle, random, 0, removed);
        if (index % 500 == 0) {
            ASSERT_EQ(BacktrackingCount(puzzle, 2), 1) << "puzzle " << index;
        }
        CandidateGrid g = StartCandidates(puzzle);
        while (g.emptyCount > 0) {
            const int code = ApplySimplestStep(g);
            if (code == 0) break;
            ++steps[code];
            for (int cell = 0; cell < CellCount; ++cell) {
                const bool sound = g.digits[cell] ? g.digits[cell] == solution[cell]
                                                  : (g.candidates[cell] & DigitBit(solution[cell])) != 0;
                ASSERT_TRUE(sound) << "technique " << code << " went wrong at cell " << cell << " of puzzle " << index;
            }
        }
    }
    for (int code = NakedSingle; code <= HardestTechnique; ++code) EXPECT_GT(steps[code], 0) << "technique " << code;
}

// A step from a settled grid looks only where the grid has changed since, and must make the
// same change as a step that looks everywhere: from settled minimal puzzles with a clue added,
// every technique that the settling used is met at work.
TEST(Grader, StepsSinceASettledGridAreTheSameSteps) {
    int64_t steps[HardestTechnique + 1] = {};
    for (int index = 0; index < 600; ++index) {
        Random random = RandomFor(2025, 0, static_cast<uint64_t>(index));
        const Grid solution = MakeFullGrid(random);
        Grid puzzle = solution;
        uint8_t removed[CellCount];
        DigPuzzle(puzzle, random, 0, removed);
        const int hardest = PointingBoxLine + index % (HardestTechnique - PointingBoxLine + 1);
        CandidateGrid settled = StartCandidates(puzzle);
        while (settled.emptyCount > 0 && ApplySimplestStep(settled, hardest) != 0) {
        }
        if (settled.emptyCount == 0) continue;
        for (int clue = 0; clue < 3; ++clue) {
            int cell = static_cast<int>(RandomBelow(random, CellCount));
            while (settled.digits[cell]) cell = (cell + 1) % CellCount;
            CandidateGrid everywhere = settled;
            PlaceDigit(everywhere, cell, solution[cell]);
            CandidateGrid since = everywhere;
            while (true) {
                // The hardest technique alone, too, finds the same change where the grids differ.
                CandidateGrid alone = everywhere, aloneSince = everywhere;
                ASSERT_EQ(ApplyTechniqueSince(aloneSince, settled, hardest), TechniqueOf(hardest)(alone));
                ASSERT_TRUE(std::equal(aloneSince.candidates, aloneSince.candidates + CellCount, alone.candidates))
                    << "puzzle " << index;
                const int code = ApplySimplestStep(everywhere, hardest);
                ASSERT_EQ(ApplySimplestStepSince(since, settled, hardest), code) << "puzzle " << index;
                ASSERT_EQ(since.digits, everywhere.digits) << "puzzle " << index;
                ASSERT_TRUE(std::equal(since.candidates, since.candidates + CellCount, everywhere.candidates))
                    << "puzzle " << index;
                if (code == 0 || everywhere.emptyCount == 0) break;
                ++steps[code];
            }
        }
    }
    for (int code = PointingBoxLine; code <= Swordfish; ++code) EXPECT_GT(steps[code], 0) << "technique " << code;
}

}  // namespace
