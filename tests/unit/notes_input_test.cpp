// Notes, undo and redo and the cell menu as the player reaches them: keys with modifiers,
// right clicks and menu choices on the headless toolkit, and how notes are drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/unit/test_support.h"
#include "ui/cell_menu.h"
#include "ui/event_loop.h"
#include "ui/screen.h"

namespace {

using headless::DrawCall;
namespace mod = tk::modifier;

constexpr int Ctrl = mod::Control;

int Right(int cell) { return SolutionGrid()[cell - 1]; }

class NotesInput : public ProgramTest {
protected:
    // The press, routed alone; then the release where the pointer stands then.
    void RightPress(int x, int y) {
        headless::QueueRightMouseDown(BoardCanvas, x, y);
        RouteEvent(tk::WaitEvent());
    }
    void RightRelease(int x, int y) {
        headless::QueueRightMouseUp(BoardCanvas, x, y);
        RouteEvent(tk::WaitEvent());
    }
    void RightClick(int x, int y) {
        RightPress(x, y);
        RightRelease(x, y);
    }
    // The centre of a cell in pixels at 96 DPI.
    static int Centre(int index) { return index * 40 + 22; }
};

const tk::MenuItem* Find(const std::vector<tk::MenuItem>& items, const std::string& text) {
    for (const tk::MenuItem& item : items) {
        if (item.text == text) return &item;
        if (const tk::MenuItem* inner = Find(item.submenu, text)) return inner;
    }
    return nullptr;
}

int IdOf(const std::string& text) { return Find(CellMenuItems(), text)->id; }

// The notes part of the menu.
const std::vector<tk::MenuItem>& NotesPart(const std::vector<tk::MenuItem>& items) {
    return Find(items, "Notes")->submenu;
}

TEST_F(NotesInput, CtrlWithADigitWritesNotesAndOtherModifiersDoNot) {
    LoadEasyPuzzle({1, 2, 41});
    struct Case {
        int key, modifiers;
        NoteSet notes;  // of cell 1 afterwards, starting from notes 4 and 9
    };
    const NoteSet start = NoteBit(4) | NoteBit(9);
    const Case cases[] = {
        {tk::key::Digit0 + 3, Ctrl, static_cast<NoteSet>(start | NoteBit(3))},
        {tk::key::Numpad0 + 3, Ctrl, static_cast<NoteSet>(start | NoteBit(3))},
        {tk::key::Digit0 + 4, Ctrl, NoteBit(9)},                    // a second toggle takes it away
        {tk::key::Digit0 + 3, Ctrl | mod::Shift, static_cast<NoteSet>(start | NoteBit(3))},
        {tk::key::Digit0, Ctrl, 0},                                 // Ctrl+0 clears the cell's notes
        {tk::key::Numpad0, Ctrl, 0},
        {tk::key::Digit0 + 3, Ctrl | mod::Alt, start},              // AltGr
        {tk::key::Digit0 + 3, mod::Alt, start},
        {tk::key::Digit0 + 3, 0, start},                            // the digit itself comes as a character
        {tk::key::Numpad0 + 3, 0, start},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(::testing::Message() << "key " << test.key << " modifiers " << test.modifiers);
        game.notes.cell[1] = start;
        game.history = History{};
        Key(test.key, test.modifiers);
        EXPECT_EQ(game.notes.cell[1], test.notes);
        EXPECT_EQ(game.history.steps.size(), test.notes == start ? 0u : 1u);
    }
    // Where a cell takes no notes nothing happens: a Given cell, a filled one, no game.
    game.board.selectedCell = 3;
    Key(tk::key::Digit0 + 5, Ctrl);
    game.board.selectedCell = 2;
    Type('0' + Right(2));
    Key(tk::key::Digit0 + 5, Ctrl);
    EXPECT_EQ(game.notes.cell[2] | game.notes.cell[3], 0);
}

TEST_F(NotesInput, CtrlZUndoesAndCtrlYOrCtrlShiftZRedoes) {
    LoadEasyPuzzle({1, 2, 41});
    game.board.selectedCell = 2;
    Key(tk::key::Digit0 + Right(1), Ctrl);
    game.board.selectedCell = 1;
    Key(tk::key::Digit0 + Right(1), Ctrl);
    Type('0' + Right(1));  // clears note Right(1) in cell 2 too, in the same step
    ASSERT_EQ(game.notes.cell[2], 0);
    ASSERT_EQ(game.history.steps.size(), 3u);

    game.board.selectedCell = 41;
    const int drawings = headless::DrawingCount();
    Key(tk::key::Z, Ctrl);
    EXPECT_EQ(game.board.digit[1], 0);
    EXPECT_EQ(game.notes.cell[1], NoteBit(Right(1)));
    EXPECT_EQ(game.notes.cell[2], NoteBit(Right(1)));
    EXPECT_EQ(game.board.selectedCell, 1);
    EXPECT_EQ(headless::DrawingCount(), drawings + 1);
    Key(tk::key::Z, Ctrl | mod::Alt);  // nothing with Alt
    Key(tk::key::Z);
    EXPECT_EQ(game.history.done, 2u);
    Key(tk::key::Y, Ctrl);
    EXPECT_EQ(game.board.digit[1], Right(1));
    EXPECT_EQ(game.notes.cell[2], 0);
    Key(tk::key::Z, Ctrl);
    Key(tk::key::Z, Ctrl | mod::Shift);
    EXPECT_EQ(game.board.digit[1], Right(1));
    // With nothing to redo, nothing is drawn.
    const int after = headless::DrawingCount();
    Key(tk::key::Y, Ctrl);
    EXPECT_EQ(headless::DrawingCount(), after);
}

TEST_F(NotesInput, UndoAndRedoCongratulateWhenTheyFinishTheBoardButNeverAfterShowSolution) {
    LoadEasyPuzzle({81});
    game.board.selectedCell = 81;
    headless::QueueClick(HintButton);  // a hint finishes the board without a word
    RouteEvent(tk::WaitEvent());
    Key(tk::key::Z, Ctrl);
    EXPECT_TRUE(headless::Messages().empty());
    Key(tk::key::Y, Ctrl);
    ASSERT_EQ(headless::Messages().size(), 1u);
    EXPECT_EQ(headless::Messages()[0].text, "Congratulations, the puzzle is solved!");
    EXPECT_EQ(headless::Journal().end()[-2], "draw");  // repainted first
    Key(tk::key::Z, Ctrl);
    Key(tk::key::Y, Ctrl);
    EXPECT_EQ(headless::Messages().size(), 1u);  // once a puzzle

    LoadEasyPuzzle({81});
    EXPECT_FALSE(CanUndo(game.history));  // a new puzzle starts a new history
    headless::QueueClick(ShowSolutionButton);
    RouteEvent(tk::WaitEvent());
    Key(tk::key::Z, Ctrl);
    EXPECT_EQ(game.board.digit[81], 0);
    Key(tk::key::Y, Ctrl);
    EXPECT_EQ(game.board.digit[81], Right(81));
    EXPECT_EQ(headless::Messages().size(), 1u);
}

TEST_F(NotesInput, ARightPressSelectsItsCellAndTheReleaseOpensTheMenuAtThePointer) {
    LoadEasyPuzzle({1, 2});
    const int drawings = headless::DrawingCount();
    RightPress(Centre(1), Centre(0));
    EXPECT_EQ(game.board.selectedCell, 2);
    EXPECT_EQ(headless::DrawingCount(), drawings + 1);
    EXPECT_TRUE(headless::Menus().empty()) << "the menu opened while the button was down";

    RightRelease(Centre(1) + 8, Centre(0) + 8);  // the pointer drifted while the button was down
    ASSERT_EQ(headless::Menus().size(), 1u);
    EXPECT_EQ(headless::Menus()[0].x, Centre(1) + 8);
    EXPECT_EQ(headless::Menus()[0].y, Centre(0) + 8);
    EXPECT_EQ(headless::Menus()[0].control, BoardCanvas);
    EXPECT_EQ(headless::DrawingCount(), drawings + 1);  // closed without a choice: nothing more

    RightClick(1, 1);  // outside the cells
    EXPECT_EQ(headless::Menus().size(), 1u);
    EXPECT_EQ(game.board.selectedCell, 2);

    // Released over another cell: the menu is that cell's, and the selection shows it first.
    RightPress(Centre(1), Centre(0));
    RightRelease(Centre(2), Centre(0));
    EXPECT_EQ(game.board.selectedCell, 3);
    ASSERT_EQ(headless::Menus().size(), 2u);
    EXPECT_EQ(headless::Journal().end()[-2], "draw");
    EXPECT_EQ(headless::Journal().back(), "menu");
}

TEST_F(NotesInput, ShiftF10TheMenuKeyAndAToolsRequestOpenTheMenuAtTheSelectedCell) {
    LoadEasyPuzzle({1});
    game.board.selectedCell = CellAt(2, 4);
    Key(tk::key::F10, mod::Shift);
    Key(tk::key::Apps);
    headless::QueueContextMenuRequest(BoardCanvas);
    RouteEvent(tk::WaitEvent());
    Key(tk::key::F10);              // F10 alone keeps its own meaning
    Key(tk::key::F10, mod::Shift | Ctrl);
    ASSERT_EQ(headless::Menus().size(), 3u);
    for (const headless::ShownMenu& menu : headless::Menus()) {
        EXPECT_EQ(menu.x, 4 * 40 + 2);  // the cell's lower left corner
        EXPECT_EQ(menu.y, 3 * 40 + 2);
    }
    // The keys alone, without the system's request, open nothing.
    tk::Event key;
    key.kind = tk::EventKind::Control;
    key.control = BoardCanvas;
    key.type = tk::ControlEventType::KeyDown;
    key.code = tk::key::Apps;
    RouteEvent(key);
    EXPECT_EQ(headless::Menus().size(), 3u);
}

TEST_F(NotesInput, TheMenuGreysWhatWouldDoNothingAndChecksTheCellsDigitAndNotes) {
    // Before a puzzle, everything is greyed.
    for (const tk::MenuItem& item : CellMenuItems())
        EXPECT_TRUE(item.text.empty() || !item.enabled) << item.text;

    LoadEasyPuzzle({1, 2, 41});
    game.board.selectedCell = 3;  // Given
    auto items = CellMenuItems();
    EXPECT_FALSE(Find(items, "&3")->enabled);
    EXPECT_TRUE(Find(items, "&3")->checked);
    EXPECT_FALSE(Find(items, "Clear")->enabled);
    EXPECT_TRUE(Find(items, "Notes")->enabled);
    EXPECT_FALSE(NotesPart(items)[0].enabled);
    EXPECT_TRUE(Find(items, "Fill in all notes")->enabled);
    EXPECT_FALSE(Find(items, "Clear all notes")->enabled);
    EXPECT_FALSE(Find(items, "Undo")->enabled);
    EXPECT_FALSE(Find(items, "Redo")->enabled);
    EXPECT_EQ(Find(items, "Undo")->shortcut, "Ctrl+Z");
    EXPECT_EQ(Find(items, "Redo")->shortcut, "Ctrl+Y");

    game.board.selectedCell = 1;  // empty, with notes 2 and 7
    game.notes.cell[1] = NoteBit(2) | NoteBit(7);
    items = CellMenuItems();
    EXPECT_TRUE(Find(items, "&5")->enabled);
    EXPECT_FALSE(Find(items, "Clear")->enabled);  // nothing to clear
    for (const tk::MenuItem& note : NotesPart(items)) {
        if (note.id == 0 || note.text.size() != 2) continue;
        const int d = note.text[1] - '0';
        EXPECT_TRUE(note.enabled) << d;
        EXPECT_EQ(note.checked, d == 2 || d == 7) << d;
        EXPECT_TRUE(note.checkable) << d;  // read as "not checked" when not set
    }
    for (size_t i = 0; i < 9; ++i) EXPECT_FALSE(items[i].checkable) << items[i].text;  // the digits are commands
    EXPECT_TRUE(Find(items, "Clear all notes")->enabled);

    // The keypad reads 1 2 3 / 4 5 6 / 7 8 9 row by row: its columns start at 1, 2 and 3.
    std::string order, columns;
    for (size_t i = 0; i < 9; ++i) {
        order += items[i].text.substr(1);
        if (items[i].startsColumn) columns += items[i].text.substr(1);
    }
    EXPECT_EQ(order, "147258369");
    EXPECT_EQ(columns, "23");
    EXPECT_TRUE(Find(items, "Clear")->startsColumn);
}

TEST_F(NotesInput, MenuChoicesActAsTheirKeysDo) {
    LoadEasyPuzzle({1, 2, 41});
    game.board.selectedCell = 41;
    headless::SetMenuChoices({IdOf("&1")});  // the digit: the keypad comes before the notes
    Key(tk::key::Apps);
    EXPECT_EQ(game.board.digit[41], 1);

    const int noteFive = Find(NotesPart(CellMenuItems()), "&5")->id;
    game.board.selectedCell = 2;
    headless::SetMenuChoices({noteFive, IdOf("Fill in all notes"), IdOf("Undo"), IdOf("Redo"),
                              IdOf("Clear all notes")});
    Key(tk::key::Apps);
    EXPECT_EQ(game.notes.cell[2], NoteBit(5));
    Key(tk::key::Apps);
    EXPECT_EQ(game.notes.cell[2], NoteBit(Right(2)));
    Key(tk::key::Apps);
    EXPECT_EQ(game.notes.cell[2], NoteBit(5));
    Key(tk::key::Apps);
    EXPECT_EQ(game.notes.cell[2], NoteBit(Right(2)));
    Key(tk::key::Apps);
    EXPECT_EQ(game.notes.cell[2], 0);

    game.board.selectedCell = 41;
    headless::SetMenuChoices({IdOf("Clear"), noteFive});
    Key(tk::key::Apps);
    EXPECT_EQ(game.board.digit[41], 0);
    Key(tk::key::Apps);
    EXPECT_EQ(game.notes.cell[41], NoteBit(5));
    EXPECT_EQ(game.history.steps.size(), 6u);
    // A greyed item cannot be chosen.
    headless::SetMenuChoices({IdOf("Redo")});
    Key(tk::key::Apps);
    EXPECT_EQ(game.history.done, 6u);
}

class NoteDrawing : public NotesInput {
protected:
    std::vector<DrawCall> NoteTexts() {
        std::vector<DrawCall> found;
        for (const DrawCall& call : headless::CanvasPicture(BoardCanvas))
            if (call.kind == DrawCall::Text && call.font == NoteFont) found.push_back(call);
        return found;
    }
};

TEST_F(NoteDrawing, NotesStandAtTheirNinePlacesInGreyAtEveryScale) {
    struct Case {
        int dpi;
        int firstX, middleX, lastX;  // note centres in cell 1 at 7.5, 20.5 and 33.5 units from its left
    };
    for (const Case& test : {Case{96, 10, 23, 36}, Case{144, 14, 34, 53}}) {
        SCOPED_TRACE(test.dpi);
        Start(test.dpi);
        headless::SetTextSize(4, 10);
        LoadEasyPuzzle({1, 2});
        game.notes.cell[1] = 0x3FE;          // every note
        game.notes.cell[2] = NoteBit(5);
        game.board.digit[2] = 6;             // a filled cell shows no notes
        DrawBoard();
        const std::vector<DrawCall> drawn = NoteTexts();
        ASSERT_EQ(drawn.size(), 9u);
        ASSERT_NE(NoteFont, nullptr);
        EXPECT_EQ(headless::FontOf(NoteFont).points, 8);
        const int centres[3] = {test.firstX, test.middleX, test.lastX};
        for (int d = 1; d <= 9; ++d) {
            const DrawCall& note = drawn[d - 1];
            EXPECT_EQ(note.text, std::to_string(d));
            EXPECT_EQ(note.x, centres[(d - 1) % 3] - 2.0);
            EXPECT_EQ(note.y, centres[(d - 1) / 3] - 5.0);
            EXPECT_EQ(note.color.red, 96);
            EXPECT_EQ(note.color.green, 96);
        }
        // Each note sits over the cell's fill, and the digits after it are in the board's font.
        const auto& picture = headless::CanvasPicture(BoardCanvas);
        const auto firstNote = std::find_if(picture.begin(), picture.end(),
                                            [](const DrawCall& c) { return c.font == NoteFont && c.kind == DrawCall::Text; });
        EXPECT_EQ(std::prev(firstNote)->kind, DrawCall::Fill);
        const auto nextDigit = std::find_if(firstNote, picture.end(),
                                            [](const DrawCall& c) { return c.kind == DrawCall::Text && c.font != NoteFont; });
        ASSERT_NE(nextDigit, picture.end());
        EXPECT_EQ(nextDigit->font, BoardFont);
    }
}

TEST_F(NoteDrawing, TheNoteFontIsOpenedOnlyWhenTheFirstNoteIsDrawn) {
    LoadEasyPuzzle({1});
    EXPECT_EQ(NoteFont, nullptr);
    Key(tk::key::Digit0 + 3, Ctrl);
    EXPECT_NE(NoteFont, nullptr);
    EXPECT_EQ(NoteTexts().size(), 1u);
}

}  // namespace
