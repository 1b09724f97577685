// Whole puzzles graded. A puzzle's code is the smallest k such that techniques 1..k, applied
// until nothing changes, solve it; these tests hold the grader to that definition, for
// published puzzles whose codes an independent grader gives and for generated puzzles of
// every code, with the techniques applied in random orders rather than simplest first.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <vector>

#include "gridsmith/generator.h"
#include "gridsmith/grader.h"
#include "gridsmith/random.h"
#include "gridsmith/solver.h"
#include "tests/gridsmith/support.h"

namespace {

// The example that singles cannot finish in a well-known essay on constraint propagation.
const char* const propagationExample = "4.....8.5.3..........7......2.....6.....8.4......1.......6.3.7.5..2.....1.4......";

// Techniques 1..count in a random order, applied until nothing changes.
CandidateGrid FixpointOfFirst(const Grid& puzzle, int count, Random& random) {
    std::vector<int> codes(count);
    std::iota(codes.begin(), codes.end(), int{NakedSingle});
    Shuffle(random, codes.data(), count);
    CandidateGrid g = StartCandidates(puzzle);
    ApplyUntilNothingChanges(g, codes);
    return g;
}

// The definition of code for a puzzle: techniques 1..code − 1 leave it unsolved and 1..code
// solve it, each in a random order; code 0 says that all of them leave it unsolved.
void ExpectCodeByDefinition(const Grid& puzzle, const Grid& solution, int code, Random& random) {
    const int notEnough = code == 0 ? HardestTechnique : code - 1;
    EXPECT_GT(FixpointOfFirst(puzzle, notEnough, random).emptyCount, 0) << "techniques 1.." << notEnough << " solve it";
    if (code == 0) return;
    const CandidateGrid solved = FixpointOfFirst(puzzle, code, random);
    EXPECT_EQ(solved.emptyCount, 0) << "techniques 1.." << code << " leave it unsolved";
    EXPECT_EQ(solved.digits, solution);
}

TEST(Grading, ApplyUntilNothingChangesUsesOnlyTheListedTechniquesToTheEnd) {
    const Grid puzzle = GridFromText(propagationExample);
    const CandidateGrid start = StartCandidates(puzzle);
    auto fixpoint = [&](const std::vector<int>& codes) {
        CandidateGrid g = start;
        ApplyUntilNothingChanges(g, codes);
        for (int code : codes) {
            CandidateGrid again = g;
            EXPECT_FALSE(TechniqueOf(code)(again)) << "technique " << code << " still finds a step";
        }
        return g;
    };

    const CandidateGrid none = fixpoint({});
    EXPECT_EQ(none.digits, start.digits);
    EXPECT_TRUE(std::equal(start.candidates, start.candidates + CellCount, none.candidates));

    // Neither places a digit, so the empty cells stay as many.
    const CandidateGrid eliminations = fixpoint({XWing, PointingBoxLine});
    EXPECT_EQ(eliminations.emptyCount, start.emptyCount);
    EXPECT_FALSE(std::equal(start.candidates, start.candidates + CellCount, eliminations.candidates));

    const CandidateGrid singles = fixpoint({NakedSingle, HiddenSingle});
    const CandidateGrid singlesTurned = fixpoint({HiddenSingle, NakedSingle});
    EXPECT_LT(singles.emptyCount, start.emptyCount);
    EXPECT_GT(singles.emptyCount, 0);
    EXPECT_EQ(singles.digits, singlesTurned.digits);
    EXPECT_TRUE(std::equal(singles.candidates, singles.candidates + CellCount, singlesTurned.candidates));

    EXPECT_EQ(fixpoint({XWing, HiddenSingle, NakedSingle, PointingBoxLine}).emptyCount, 0);
}

TEST(Grading, PublishedPuzzlesGetTheCodesOfAnIndependentGrader) {
    // The codes are those of tools/reference_grader.py, which grades by the definition and
    // shares nothing with gridsmith. A tutorial's example for a technique may need less here:
    // its solver tries the technique before ones that our order puts first.
    struct Case {
        const char* source;
        const char* puzzle;
        int code;
    };
    const Case cases[] = {
        {"the example puzzle of the encyclopedia article on Sudoku",
         "53..7....6..195....98....6.8...6...34..8.3..17...2...6.6....28....419..5....8..79", NakedSingle},
        {"grid 1 of a well-known programming-challenge site's Sudoku problem",
         "..3.2.6..9..3.5..1..18.64....81.29..7.......8..67.82....26.95..8..2.3..9..5.1.3..", NakedSingle},
        {"grid 2 of the same problem",
         "2...8.3...6..7..84.3.5..2.9...1.54.8.........4.27.6...3.1..7.4.72..4..6...4.1...3", HiddenSingle},
        {"grid 3 of the same problem",
         "......9.7...42.18....7.5.261..9.4....5.....4....5.7..992.1.8....34.59...5.7......", HiddenSingle},
        {"the example that singles cannot finish in a well-known essay on constraint propagation",
         propagationExample, PointingBoxLine},
        {"a naked pair example from technique tutorials",
         "4.....938.32.941...953..24.37.6.9..4529..16736.47.3.9.957..83....39..4..24..3.7.9", PointingBoxLine},
        {"a hidden triple example from technique tutorials",
         "3........97..1....6..583...2.....9..5..621..3..8.....5...435..2....9..56........1", PointingBoxLine},
        {"made by gridsmith: no published naked pair puzzle at hand",
         "..79...838...4..1...2.1.............78.5.2.31..54.19.7....3..694.6.......1.2....8", NakedPair},
        {"made by gridsmith: no published hidden pair puzzle at hand",
         "1....2.....5.9....4.....5.6..4.....8...1..26...3..6...8....43..3.695..87....3..12", HiddenPair},
        {"made by gridsmith: no published naked triple puzzle at hand",
         ".......86.6......4794......2.78.....5...3.......21....8.23...7......541....1..2..", NakedTriple},
        {"made by gridsmith: no published hidden triple puzzle at hand",
         "3.....92.2..4.9........8..6.6.....7....3...6148...6..315...34...2.9.........5....", HiddenTriple},
        {"a classic X-Wing example from technique tutorials",
         "1.....569492.561.8.561.924...964.8.1.64.1....218.356.4.4.5...169.5.614.2621.....5", XWing},
        {"a classic Swordfish example from technique tutorials",
         "52941.7.3..6..3..2..32......523...76637.5.2..19.62753.3...6942.2..83.6..96.7423.5", Swordfish},
        {"a classic XY-Wing example from technique tutorials",
         "9..24.....5.69.231.2..5..9..9.7..32...29356.7.7...29...69.2..7351..79.622.7.86..9", XyWing},
        {"made by gridsmith: no published XYZ-Wing puzzle at hand",
         "4..385..7.......4...6..75......2...3.3.4..7...9......8..8.59...6.......95...1....", XyzWing},
        {"a puzzle published in 2012 as the world's hardest",
         "8..........36......7..9.2...5...7.......457.....1...3...1....68..85...1..9....4..", 0},
        {"a 2006 puzzle famous as one of the hardest",
         "1....7.9..3..2...8..96..5....53..9...1..8...26....4...3......1..4......7..7...3..", 0},
    };
    Random random = RandomFor(1, 2, 3);
    for (const Case& test : cases) {
        SCOPED_TRACE(test.source);
        const Grid puzzle = GridFromText(test.puzzle);
        Grid solution;
        ASSERT_EQ(CountSolutions(puzzle, 2, &solution), 1) << "not a proper puzzle";
        EXPECT_EQ(GradePuzzle(puzzle), test.code);
        ExpectCodeByDefinition(puzzle, solution, test.code, random);
    }
}

// Every puzzle that each level's generation accepts, until every code of its band has turned
// up three times. Each level's seed is one that gets there within its first 1,500 attempts;
// Swordfish and hidden triples are rare, so most seeds take thousands.
TEST(Grading, GeneratedPuzzlesOfEveryCodeMeetTheDefinition) {
    constexpr int PerCode = 3;
    constexpr uint64_t AttemptLimit = 3000;
    const uint64_t seeds[] = {0, 1, 1, 100, 65};  // by level
    Random random = RandomFor(4, 5, 6);
    for (int level = 1; level <= 4; ++level) {
        const LevelRule& rule = RuleOf(level);
        int seen[HardestTechnique + 1] = {};
        auto allSeen = [&] {
            for (int code = rule.lowestCode; code <= rule.highestCode; ++code)
                if (seen[code] < PerCode) return false;
            return true;
        };
        GeneratedPuzzle generated;
        for (uint64_t attempt = 0; attempt < AttemptLimit && !allSeen(); ++attempt) {
            if (!TryLevelAttempt(level, seeds[level], attempt, generated)) continue;
            SCOPED_TRACE(testing::Message() << rule.name << " attempt " << attempt << ", code " << generated.code);
            ExpectCodeByDefinition(generated.puzzle, generated.solution, generated.code, random);
            ++seen[generated.code];
        }
        for (int code = rule.lowestCode; code <= rule.highestCode; ++code)
            EXPECT_GE(seen[code], PerCode) << rule.name << " gave too few puzzles of code " << code;
    }
}

// Attempts aimed at each code of every band, a few hundred in all: every puzzle they give has one
// solution (its own), its givens counted right and in its level's range, and the code it says by
// the grader and by definition; an attempt aimed at the rarest codes hits them now and then.
TEST(Grading, TargetedAttemptsGiveProperPuzzlesOfTheirCode) {
    constexpr uint64_t AttemptsPerCode = 40;
    Random random = RandomFor(7, 8, 9);
    int made = 0;
    for (int level = 1; level <= 4; ++level) {
        const LevelRule& rule = RuleOf(level);
        for (int aim = rule.lowestCode; aim <= rule.highestCode; ++aim) {
            for (uint64_t attempt = 0; attempt < AttemptsPerCode; ++attempt) {
                GeneratedPuzzle puzzle;
                if (!TryTargetedAttempt(level, aim, 3, attempt, puzzle)) continue;
                ++made;
                SCOPED_TRACE(testing::Message() << rule.name << " aimed at " << aim << ", attempt " << attempt);
                Grid solution{};
                ASSERT_EQ(BacktrackingCount(puzzle.puzzle, 2), 1);
                ASSERT_EQ(CountSolutions(puzzle.puzzle, 2, &solution), 1);
                EXPECT_EQ(solution, puzzle.solution);
                EXPECT_EQ(puzzle.givens, CellCount - std::count(puzzle.puzzle.begin(), puzzle.puzzle.end(), 0));
                EXPECT_GE(puzzle.givens, rule.fewestGivens);
                EXPECT_LE(puzzle.givens, rule.mostGivens);
                EXPECT_GE(puzzle.code, rule.lowestCode);
                EXPECT_LE(puzzle.code, rule.highestCode);
                EXPECT_EQ(GradePuzzle(puzzle.puzzle), puzzle.code);
                ExpectCodeByDefinition(puzzle.puzzle, solution, puzzle.code, random);
            }
        }
    }
    EXPECT_GT(made, 100);
}

}  // namespace
