// DrawBoard paints the whole board from the board state: cell fills, digits, then the
// thin and the thick grid lines over them.
#include "ui/board_drawing.h"

#include <cmath>
#include <string>

#include "ui/board_palette.h"
#include "ui/screen.h"

namespace {

constexpr double CanvasUnits = 364.0;

constexpr int NotePoints = 8;
// Notes 1 2 3 on the cell's top row, 4 5 6 in the middle and 7 8 9 at the bottom, centred in
// thirds of the cell's inside (the unit after the line that starts it up to its end).
constexpr double NoteOffsets[3] = {7.5, 20.5, 33.5};
// High contrast's shapes, in units from the cell's corner: the frame of the selected cell's
// row, column and box stands inside the grid lines and outside the notes; the bar under a
// wrong digit, between the digit and that frame.
constexpr int FrameInset = 2, FrameWidth = 2;
constexpr int BarLeft = 12, BarTop = 31, BarWidth = 16, BarHeight = 2;

bool InSelectedUnit(int64_t cell, int64_t selectedRow, int64_t selectedColumn) {
    const int64_t r = RowOf(cell), c = ColumnOf(cell);
    const bool sameBox = r / 3 == selectedRow / 3 && c / 3 == selectedColumn / 3;
    return game.board.gameActive && (r == selectedRow || c == selectedColumn || sameBox);
}

bool IsSelected(int64_t cell) { return game.board.gameActive && cell == game.board.selectedCell; }

tk::Color CellFill(const BoardPalette& palette, int64_t cell, int64_t selectedRow, int64_t selectedColumn) {
    if (IsSelected(cell)) return palette.selectedFill;
    if (game.board.errorMark[cell]) return palette.wrongFill;
    if (game.board.origin[cell] == Given) return palette.givenFill;
    if (InSelectedUnit(cell, selectedRow, selectedColumn)) return palette.sameUnitFill;
    return palette.background;
}

tk::Color DigitColor(const BoardPalette& palette, int64_t cell) {
    if (palette.highContrast && IsSelected(cell)) return palette.selectedText;
    if (game.board.origin[cell] == Given) return palette.givenDigit;
    if (game.board.origin[cell] == Revealed) return palette.revealedDigit;
    return palette.playerDigit;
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

// A rectangle given by its edges in units, each edge converted by itself.
void FillUnits(tk::Drawing* drawing, int64_t left, int64_t top, int64_t right, int64_t bottom, tk::Color color) {
    Fill(drawing, ToPixels(left), ToPixels(top), ToPixels(right) - ToPixels(left), ToPixels(bottom) - ToPixels(top),
         color);
}

void DrawFrame(tk::Drawing* drawing, int64_t x, int64_t y, tk::Color color) {
    const int64_t outerLeft = x + FrameInset, outerTop = y + FrameInset;
    const int64_t outerRight = x + CellUnits - FrameInset, outerBottom = y + CellUnits - FrameInset;
    FillUnits(drawing, outerLeft, outerTop, outerRight, outerTop + FrameWidth, color);
    FillUnits(drawing, outerLeft, outerBottom - FrameWidth, outerRight, outerBottom, color);
    FillUnits(drawing, outerLeft, outerTop + FrameWidth, outerLeft + FrameWidth, outerBottom - FrameWidth, color);
    FillUnits(drawing, outerRight - FrameWidth, outerTop + FrameWidth, outerRight, outerBottom - FrameWidth, color);
}

// Each note as a small digit at its place; the font goes back to the board's afterwards.
void DrawNotes(tk::Drawing* drawing, int64_t x, int64_t y, NoteSet set, tk::Color color) {
    if (!NoteFont) NoteFont = tk::OpenFont("Segoe UI", NotePoints, false);
    tk::UseFont(drawing, NoteFont);
    for (int d = 1; d <= 9; ++d) {
        if (!(set & NoteBit(d))) continue;
        DrawCentred(drawing, static_cast<double>(ToPixels(x + NoteOffsets[(d - 1) % 3])),
                    static_cast<double>(ToPixels(y + NoteOffsets[(d - 1) / 3])), std::to_string(d), color);
    }
    tk::UseFont(drawing, BoardFont);
}

void DrawCell(tk::Drawing* drawing, const BoardPalette& palette, int64_t cell, int64_t selectedRow,
              int64_t selectedColumn) {
    const int64_t x = ColumnOf(cell) * CellUnits + BoardOrigin;
    const int64_t y = RowOf(cell) * CellUnits + BoardOrigin;
    // Each edge is converted by itself, so neighbouring fills tile without gaps at any scale.
    FillUnits(drawing, x, y, x + CellUnits, y + CellUnits, CellFill(palette, cell, selectedRow, selectedColumn));
    if (palette.highContrast && !IsSelected(cell) && InSelectedUnit(cell, selectedRow, selectedColumn))
        DrawFrame(drawing, x, y, palette.unitFrame);
    if (game.board.digit[cell] == 0) {
        const tk::Color noteColor = palette.highContrast && IsSelected(cell) ? palette.selectedText : palette.note;
        if (game.notes.cell[cell]) DrawNotes(drawing, x, y, game.notes.cell[cell], noteColor);
        return;
    }
    const tk::Color digitColor = DigitColor(palette, cell);
    DrawCentred(drawing, static_cast<double>(ToPixels(x + CellUnits / 2)),
                static_cast<double>(ToPixels(y + CellUnits / 2)), std::to_string(game.board.digit[cell]), digitColor);
    if (palette.highContrast && game.board.errorMark[cell])
        FillUnits(drawing, x + BarLeft, y + BarTop, x + BarLeft + BarWidth, y + BarTop + BarHeight, digitColor);
}

void DrawGridLines(tk::Drawing* drawing, const BoardPalette& palette) {
    for (int k = 1; k <= 8; ++k) {
        if (k % 3 == 0) continue;
        const int p = k * CellUnits + BoardOrigin;
        Fill(drawing, ToPixels(p), ToPixels(2), ToPixels(1), ToPixels(360), palette.thinLine);
        Fill(drawing, ToPixels(2), ToPixels(p), ToPixels(360), ToPixels(1), palette.thinLine);
    }
    for (int k = 0; k <= 3; ++k) {
        const int p = k * 3 * CellUnits + 1;
        Fill(drawing, ToPixels(p), ToPixels(1), ToPixels(3), ToPixels(363), palette.thickLine);
        Fill(drawing, ToPixels(1), ToPixels(p), ToPixels(363), ToPixels(3), palette.thickLine);
    }
}

}  // namespace

int64_t ToPixels(double v) { return static_cast<int64_t>(std::round(v * drawScale)); }

void DrawBoard() {
    tk::Drawing* drawing = tk::BeginDrawing(BoardCanvas);
    if (!drawing) return;
    drawScale = tk::SurfaceWidth(drawing) / CanvasUnits;
    const BoardPalette palette = CurrentBoardPalette();
    Fill(drawing, 0, 0, tk::SurfaceWidth(drawing), tk::SurfaceHeight(drawing), palette.background);
    const int64_t selectedRow = RowOf(game.board.selectedCell), selectedColumn = ColumnOf(game.board.selectedCell);
    tk::UseFont(drawing, BoardFont);
    for (int64_t cell = 1; cell <= CellCount; ++cell) DrawCell(drawing, palette, cell, selectedRow, selectedColumn);
    DrawGridLines(drawing, palette);
    tk::EndDrawing(drawing);
}
