// The player's actions: the game plays them, this shows what they did.
#include "ui/play_actions.h"

#include <string>

#include "resources/texts.h"
#include "ui/screen.h"

namespace {
// The bound passed is the highest index, not the count: 5 candidates give 4.
int64_t DrawRandomIndex(int64_t count) { return tk::RandomInteger(count - 1); }
}  // namespace

void PlayAndShow(Action action) {
    // Must be set before Play; action is a by-value copy, so the caller's own stays unchanged.
    if (action.kind == ActionKind::Hint) action.drawIndex = DrawRandomIndex;
    const ActionResult result = Play(game, action);
    if (result.outcome == Outcome::Nothing) return;
    // Comes before the message boxes, so the board behind them already shows the new state.
    ShowBoard();
    if (action.kind == ActionKind::Check) {
        const std::string text =
            result.wrongCells > 0 ? std::to_string(result.wrongCells) + texts::WrongCells : texts::NoMistakes;
        tk::ShowMessage(MainWindow, "Sudoku", text, tk::MessageIcon::None);
    }
    if (result.outcome == Outcome::Completed)
        tk::ShowMessage(MainWindow, "Sudoku", texts::Congratulation, tk::MessageIcon::Information);
    // Comes last, after any message box; other actions leave the focus alone.
    if (action.kind == ActionKind::Check || action.kind == ActionKind::Hint) tk::FocusControl(BoardCanvas);
}
