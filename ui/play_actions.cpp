// Play operations with their repaints, message boxes and focus moves.
#include "ui/play_actions.h"

#include <string>

#include "core/helps.h"
#include "resources/texts.h"
#include "ui/screen.h"

namespace {
int64_t DrawRandomIndex(int64_t count) { return tk::RandomInteger(count - 1); }
}  // namespace

void EnterDigitAndShow(int64_t d) {
    const Entry entry = EnterDigit(board, d);
    if (entry == Entry::Refused) return;
    DrawBoard();
    if (entry == Entry::Completed)
        tk::ShowMessage(MainWindow, "Sudoku", texts::Congratulation, tk::MessageIcon::Information);
}

void CheckAndReport() {
    const int64_t wrong = CheckBoard(board);
    DrawBoard();
    const std::string text = wrong > 0 ? std::to_string(wrong) + texts::WrongCells : texts::NoMistakes;
    tk::ShowMessage(MainWindow, "Sudoku", text, tk::MessageIcon::None);
    tk::FocusControl(BoardCanvas);
}

void HintAndShow() {
    if (!GiveHint(board, DrawRandomIndex)) return;
    DrawBoard();
    tk::FocusControl(BoardCanvas);
}

void ShowSolutionAndShow() {
    ShowSolution(board);
    DrawBoard();
}
