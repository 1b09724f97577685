// Play operations with their repaints, message boxes and focus moves. Each one that can
// change the board is one step of the history.
#include "ui/play_actions.h"

#include <string>

#include "core/helps.h"
#include "resources/texts.h"
#include "ui/screen.h"

namespace {
int64_t DrawRandomIndex(int64_t count) { return tk::RandomInteger(count - 1); }

void Congratulate() { tk::ShowMessage(MainWindow, "Sudoku", texts::Congratulation, tk::MessageIcon::Information); }

// Runs a change of the notes as one step on the cell (0: the whole board); repaints when
// something changed.
template <typename Change>
void ChangeNotes(int64_t cell, Change change) {
    const Snapshot before = TakeSnapshot(board, notes);
    change();
    if (FinishStep(history, board, notes, before, cell)) DrawBoard();
}
}  // namespace

void EnterDigitAndShow(int64_t d) {
    const Snapshot before = TakeSnapshot(board, notes);
    const Entry entry = EnterDigit(board, d);
    if (entry == Entry::Refused) return;
    FinishStep(history, board, notes, before, board.selectedCell);
    DrawBoard();
    if (entry == Entry::Completed) Congratulate();
}

void CheckAndReport() {
    const int64_t wrong = CheckBoard(board);
    DrawBoard();
    const std::string text = wrong > 0 ? std::to_string(wrong) + texts::WrongCells : texts::NoMistakes;
    tk::ShowMessage(MainWindow, "Sudoku", text, tk::MessageIcon::None);
    tk::FocusControl(BoardCanvas);
}

void HintAndShow() {
    const Snapshot before = TakeSnapshot(board, notes);
    if (!GiveHint(board, DrawRandomIndex)) return;
    FinishStep(history, board, notes, before, board.selectedCell);
    DrawBoard();
    tk::FocusControl(BoardCanvas);
}

void ShowSolutionAndShow() {
    const Snapshot before = TakeSnapshot(board, notes);
    ShowSolution(board);
    FinishStep(history, board, notes, before, 0);
    DrawBoard();
}

void ToggleNoteAndShow(int64_t d) {
    ChangeNotes(board.selectedCell, [d] { ToggleNote(notes, board, board.selectedCell, d); });
}

void ClearCellNotesAndShow() {
    ChangeNotes(board.selectedCell, [] { notes.cell[board.selectedCell] = 0; });
}

void FillInAllNotesAndShow() {
    ChangeNotes(0, [] { FillInAllNotes(notes, board); });
}

void ClearAllNotesAndShow() {
    ChangeNotes(0, [] { notes = Notes{}; });
}

void UndoAndShow() {
    if (!Undo(history, board, notes)) return;
    DrawBoard();
    if (AnnounceIfSolved(board)) Congratulate();
}

void RedoAndShow() {
    if (!Redo(history, board, notes)) return;
    DrawBoard();
    if (AnnounceIfSolved(board)) Congratulate();
}
