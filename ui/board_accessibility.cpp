// The board's cells for screen readers. Each cell reads as "Row R, column C", its digit
// as value, and as description what a sighted player sees in colour, e.g. "given" or
// "notes 2 5 7".
#include "ui/board_accessibility.h"

#include <string>

#include "resources/texts.h"
#include "ui/board_drawing.h"
#include "ui/screen.h"

namespace {

// What was last announced of each cell, the cell's state that it was made from, and the
// cell that was selected then. Only a cell whose state changed has its texts made again.
struct CellAnnounced {
    int64_t digit = 0, origin = 0, errorMark = 0;
    NoteSet notes = 0;
    std::string value, description;
};
struct Announced {
    CellAnnounced cell[CellCount + 1];
    int64_t selectedCell = 0;
};
Announced announced;

std::string CellValue(int64_t cell) { return game.board.digit[cell] ? std::to_string(game.board.digit[cell]) : ""; }

std::string CellDescription(int64_t cell) {
    std::string description;
    auto add = [&description](const std::string& part) { description += (description.empty() ? "" : ", ") + part; };
    if (game.board.origin[cell] == Given) add(texts::CellGiven);
    if (game.board.origin[cell] == Revealed) add(texts::CellRevealed);
    if (game.board.errorMark[cell]) add(texts::CellMarkedWrong);
    if (game.board.digit[cell] == 0 && game.notes.cell[cell]) {
        std::string list = texts::CellNotes;
        for (int d = 1; d <= 9; ++d)
            if (game.notes.cell[cell] & NoteBit(d)) list += " " + std::to_string(d);
        add(list);
    }
    return description;
}

int SelectedElement() { return static_cast<int>(game.board.selectedCell - 1); }

}  // namespace

tk::AccessibleElement DescribeCell(int element) {
    const int64_t cell = element + 1;
    tk::AccessibleElement described;
    described.name = texts::CellNameRow + std::to_string(RowOf(cell) + 1) + texts::CellNameColumn +
                     std::to_string(ColumnOf(cell) + 1);
    described.value = CellValue(cell);
    described.description = CellDescription(cell);
    described.readOnly = game.board.origin[cell] == Given;
    return described;
}

void DescribeBoard() {
    tk::AccessibleGrid grid;
    grid.name = texts::BoardName;
    grid.defaultAction = texts::SelectAction;
    grid.help = texts::BoardHelp;
    grid.rows = grid.columns = 9;
    grid.firstCell = {BoardOrigin, BoardOrigin, CellUnits, CellUnits};
    grid.describe = DescribeCell;
    grid.selectedElement = SelectedElement;
    tk::DescribeCanvas(BoardCanvas, grid);
    announced = Announced{};
}

void AnnounceBoardChanges() {
    for (int64_t cell = 1; cell <= CellCount; ++cell) {
        CellAnnounced& last = announced.cell[cell];
        if (last.digit == game.board.digit[cell] && last.origin == game.board.origin[cell] &&
            last.errorMark == game.board.errorMark[cell] && last.notes == game.notes.cell[cell])
            continue;
        last.digit = game.board.digit[cell];
        last.origin = game.board.origin[cell];
        last.errorMark = game.board.errorMark[cell];
        last.notes = game.notes.cell[cell];
        std::string value = CellValue(cell), description = CellDescription(cell);
        const int element = static_cast<int>(cell - 1);
        if (value != last.value) {
            last.value = std::move(value);
            tk::AnnounceValueChange(BoardCanvas, element);
        }
        if (description != last.description) {
            last.description = std::move(description);
            tk::AnnounceDescriptionChange(BoardCanvas, element);
        }
    }
    if (game.board.selectedCell != announced.selectedCell) {
        announced.selectedCell = game.board.selectedCell;
        tk::AnnounceSelection(BoardCanvas);
    }
}
