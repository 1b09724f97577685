// The board as screen readers know it: the grid it is described as, what each cell says,
// and what is announced as a game goes on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/unit/test_support.h"
#include "ui/board_accessibility.h"
#include "ui/event_loop.h"
#include "ui/screen.h"

namespace {

int Right(int cell) { return SolutionGrid()[cell - 1]; }
int Wrong(int cell) { return Right(cell) % 9 + 1; }

class BoardAccessibility : public ProgramTest {
protected:
    void Route(void (*queue)()) {
        queue();
        RouteEvent(tk::WaitEvent());
    }
    // What was announced since the last call.
    std::vector<std::string> Heard() {
        const std::vector<std::string>& all = headless::Announcements();
        std::vector<std::string> fresh(all.begin() + static_cast<long>(seen), all.end());
        seen = all.size();
        return fresh;
    }
    size_t seen = 0;
};

using Said = std::vector<std::string>;

TEST_F(BoardAccessibility, TheCanvasIsANamedGridOfEightyOneCells) {
    const tk::AccessibleGrid* grid = headless::AccessibleGridOf(BoardCanvas);
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->name, "Sudoku board");
    EXPECT_EQ(grid->defaultAction, "Select");
    EXPECT_EQ(grid->help, "Type 1 to 9 to fill in a cell, Ctrl+1 to Ctrl+9 for notes, Shift+F10 for the cell menu");
    EXPECT_EQ(grid->rows, 9);
    EXPECT_EQ(grid->columns, 9);
    EXPECT_EQ(grid->firstCell.x, 2);
    EXPECT_EQ(grid->firstCell.y, 2);
    EXPECT_EQ(grid->firstCell.width, 40);
    EXPECT_EQ(grid->firstCell.height, 40);
    game.board.selectedCell = 50;
    EXPECT_EQ(grid->selectedElement(), 49);
}

TEST_F(BoardAccessibility, EachCellSaysWhereItIsItsDigitAndWhatItsColourShows) {
    LoadEasyPuzzle({1, 2, 3, 4, 5});
    game.board.digit[2] = Wrong(2);
    game.board.errorMark[2] = 1;
    game.board.origin[3] = Revealed;
    game.board.digit[3] = Right(3);
    game.board.origin[4] = Revealed;
    game.board.digit[4] = Wrong(4);
    game.board.errorMark[4] = 1;
    game.notes.cell[5] = NoteBit(2) | NoteBit(5) | NoteBit(7);
    game.notes.cell[2] = NoteBit(1);  // a filled cell's notes are not shown, nor said
    struct Case {
        int cell;
        std::string name, value, description;
        bool readOnly;
    };
    const Case cases[] = {
        {1, "Row 1, column 1", "", "", false},
        {2, "Row 1, column 2", std::to_string(Wrong(2)), "marked wrong", false},
        {3, "Row 1, column 3", std::to_string(Right(3)), "revealed", false},
        {4, "Row 1, column 4", std::to_string(Wrong(4)), "revealed, marked wrong", false},
        {5, "Row 1, column 5", "", "notes 2 5 7", false},
        {35, "Row 4, column 8", std::to_string(Right(35)), "given", true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.cell);
        const tk::AccessibleElement cell = DescribeCell(test.cell - 1);
        EXPECT_EQ(cell.name, test.name);
        EXPECT_EQ(cell.value, test.value);
        EXPECT_EQ(cell.description, test.description);
        EXPECT_EQ(cell.readOnly, test.readOnly);
    }
}

TEST_F(BoardAccessibility, AGameIsAnnouncedCellByCellAsItChanges) {
    LoadEasyPuzzle({1, 2, 41});
    // The new puzzle: every cell that now holds a digit, and says "given".
    const Said loaded = Heard();
    EXPECT_EQ(loaded.size(), 2u * 78 + 2);  // 78 values and descriptions, then the focus on cell 1
    EXPECT_EQ(loaded[0], "value 3");
    EXPECT_EQ(loaded[1], "description 3");
    EXPECT_EQ((Said(loaded.end() - 2, loaded.end())), (Said{"focus 1", "selection 1"}));

    Key(tk::key::Right);
    EXPECT_EQ(Heard(), (Said{"focus 2", "selection 2"}));
    Type('0' + Wrong(2));
    EXPECT_EQ(Heard(), (Said{"value 2"}));
    Route([] { headless::QueueClick(CheckButton); });
    EXPECT_EQ(Heard(), (Said{"description 2"}));
    Key(tk::key::Left);
    Key(tk::key::Digit0 + 4, tk::modifier::Control);
    EXPECT_EQ(Heard(), (Said{"focus 1", "selection 1", "description 1"}));

    // The focused cell loses the focus with the board; without the keyboard focus the selection
    // is not announced; taking the focus announces it.
    tk::FocusControl(HintButton);
    EXPECT_EQ(Heard(), (Said{"unfocus 1"}));
    Key(tk::key::Down);
    EXPECT_EQ(Heard(), Said{});
    tk::FocusControl(BoardCanvas);
    EXPECT_EQ(Heard(), (Said{"focus 10", "selection 10"}));

    // A new puzzle of the same record: only the cells the player changed are told again.
    LoadEasyPuzzle({1, 2, 41});
    EXPECT_EQ(Heard(), (Said{"description 1", "value 2", "description 2"}));
}

TEST_F(BoardAccessibility, AScreenReadersSelectionMovesTheSelectionAsAClickDoes) {
    LoadEasyPuzzle({1});
    tk::FocusControl(HintButton);
    const int drawings = headless::DrawingCount();
    headless::QueueSelectElement(BoardCanvas, 40);
    RouteEvent(tk::WaitEvent());
    EXPECT_EQ(game.board.selectedCell, 41);
    EXPECT_EQ(headless::DrawingCount(), drawings + 1);
    EXPECT_EQ(headless::FocusedControl(), BoardCanvas);
    headless::QueueSelectElement(BoardCanvas, 81);  // no such cell
    RouteEvent(tk::WaitEvent());
    EXPECT_EQ(game.board.selectedCell, 41);
}

TEST_F(BoardAccessibility, ASelectionWithTheFocusElsewhereAnnouncesOnlyTheNewCell) {
    LoadEasyPuzzle({1});
    for (int element : {40, 0}) {  // to another cell, and to the cell that is selected already
        SCOPED_TRACE(element);
        tk::FocusControl(HintButton);
        Heard();
        headless::QueueSelectElement(BoardCanvas, element);
        RouteEvent(tk::WaitEvent());
        tk::WaitEvent();  // the next wait, once the program has handled the selection
        const std::string cell = std::to_string(element + 1);
        EXPECT_EQ(Heard(), (Said{"focus " + cell, "selection " + cell}));
    }
}

}  // namespace
