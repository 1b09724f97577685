// DrawBoard paints the whole board from the board state: cell fills, digits, then the
// thin and the thick grid lines over them.
#include "ui/board_drawing.h"

#include <cmath>
#include <string>

#include "ui/screen.h"

namespace {

constexpr double CanvasUnits = 364.0;

constexpr tk::Color White{255, 255, 255};
constexpr tk::Color SelectedCellColor{180, 220, 255};
constexpr tk::Color WrongCellColor{255, 200, 200};
constexpr tk::Color GivenColor{230, 230, 230};
constexpr tk::Color SameUnitColor{235, 242, 250};
constexpr tk::Color Black{0, 0, 0};
constexpr tk::Color RevealedDigitColor{32, 128, 32};
constexpr tk::Color PlayerDigitColor{0, 80, 192};
constexpr tk::Color ThinLineColor{160, 160, 160};
// Grey, so that a note never reads as a digit of the player's.
constexpr tk::Color NoteColor{96, 96, 96};
constexpr int NotePoints = 8;
// Notes 1 2 3 on the cell's top row, 4 5 6 in the middle and 7 8 9 at the bottom, centred in
// thirds of the cell's inside (the unit after the line that starts it up to its end).
constexpr double NoteOffsets[3] = {7.5, 20.5, 33.5};

tk::Color CellFill(int64_t cell, int64_t selectedRow, int64_t selectedColumn) {
    const int64_t r = RowOf(cell), c = ColumnOf(cell);
    if (game.board.gameActive && cell == game.board.selectedCell) return SelectedCellColor;
    if (game.board.errorMark[cell]) return WrongCellColor;
    if (game.board.origin[cell] == Given) return GivenColor;
    const bool sameBox = r / 3 == selectedRow / 3 && c / 3 == selectedColumn / 3;
    if (game.board.gameActive && (r == selectedRow || c == selectedColumn || sameBox)) return SameUnitColor;
    return White;
}

tk::Color DigitColor(int64_t origin) {
    if (origin == Given) return Black;
    if (origin == Revealed) return RevealedDigitColor;
    return PlayerDigitColor;
}

void Fill(tk::Drawing* drawing, int64_t left, int64_t top, int64_t width, int64_t height, tk::Color color) {
    tk::FillRectangle(drawing, static_cast<int>(left), static_cast<int>(top), static_cast<int>(width),
                      static_cast<int>(height), color);
}

void DrawCentred(tk::Drawing* drawing, double centreX, double centreY, const std::string& text, tk::Color color) {
    const double width = tk::TextWidth(drawing, text);
    const double height = tk::TextHeight(drawing, text);
    tk::DrawTextAt(drawing, centreX - width / 2, centreY - height / 2, text, color);
}

// Each note as a small digit at its place; the font goes back to the board's afterwards.
void DrawNotes(tk::Drawing* drawing, int64_t x, int64_t y, NoteSet set) {
    if (!NoteFont) NoteFont = tk::OpenFont("Segoe UI", NotePoints, false);
    tk::UseFont(drawing, NoteFont);
    for (int d = 1; d <= 9; ++d) {
        if (!(set & NoteBit(d))) continue;
        DrawCentred(drawing, static_cast<double>(ToPixels(x + NoteOffsets[(d - 1) % 3])),
                    static_cast<double>(ToPixels(y + NoteOffsets[(d - 1) / 3])), std::to_string(d), NoteColor);
    }
    tk::UseFont(drawing, BoardFont);
}

void DrawCell(tk::Drawing* drawing, int64_t cell, int64_t selectedRow, int64_t selectedColumn) {
    const int64_t x = ColumnOf(cell) * CellUnits + BoardOrigin;
    const int64_t y = RowOf(cell) * CellUnits + BoardOrigin;
    // Each edge is converted by itself, so neighbouring fills tile without gaps at any scale.
    Fill(drawing, ToPixels(x), ToPixels(y), ToPixels(x + CellUnits) - ToPixels(x),
         ToPixels(y + CellUnits) - ToPixels(y), CellFill(cell, selectedRow, selectedColumn));
    if (game.board.digit[cell] == 0) {
        if (game.notes.cell[cell]) DrawNotes(drawing, x, y, game.notes.cell[cell]);
        return;
    }
    DrawCentred(drawing, static_cast<double>(ToPixels(x + CellUnits / 2)),
                static_cast<double>(ToPixels(y + CellUnits / 2)), std::to_string(game.board.digit[cell]),
                DigitColor(game.board.origin[cell]));
}

void DrawGridLines(tk::Drawing* drawing) {
    for (int k = 1; k <= 8; ++k) {
        if (k % 3 == 0) continue;
        const int p = k * CellUnits + BoardOrigin;
        Fill(drawing, ToPixels(p), ToPixels(2), ToPixels(1), ToPixels(360), ThinLineColor);
        Fill(drawing, ToPixels(2), ToPixels(p), ToPixels(360), ToPixels(1), ThinLineColor);
    }
    for (int k = 0; k <= 3; ++k) {
        const int p = k * 3 * CellUnits + 1;
        Fill(drawing, ToPixels(p), ToPixels(1), ToPixels(3), ToPixels(363), Black);
        Fill(drawing, ToPixels(1), ToPixels(p), ToPixels(363), ToPixels(3), Black);
    }
}

}  // namespace

int64_t ToPixels(double v) { return static_cast<int64_t>(std::round(v * drawScale)); }

void DrawBoard() {
    tk::Drawing* drawing = tk::BeginDrawing(BoardCanvas);
    if (!drawing) return;
    drawScale = tk::SurfaceWidth(drawing) / CanvasUnits;
    Fill(drawing, 0, 0, tk::SurfaceWidth(drawing), tk::SurfaceHeight(drawing), White);
    const int64_t selectedRow = RowOf(game.board.selectedCell), selectedColumn = ColumnOf(game.board.selectedCell);
    tk::UseFont(drawing, BoardFont);
    for (int64_t cell = 1; cell <= CellCount; ++cell) DrawCell(drawing, cell, selectedRow, selectedColumn);
    DrawGridLines(drawing);
    tk::EndDrawing(drawing);
}
