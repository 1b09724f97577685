// The English interface texts (morvane).
#pragma once

namespace texts {
// Holds the English texts as compile-time constants, with the same names as the Dutch header.
// Several are fragments that are completed by a number or name, so their spaces and line breaks
// are part of the wording.
constexpr bool Dutch = false;
// The empty entry at index 0 must stay, or each name would move down one: "Easy" is at 1, "Expert"
// at 4.
constexpr const char* LevelNames[] = {"", "Easy", "Medium", "Hard", "Expert"};
constexpr const char* NewPuzzleButton = "New puzzle";
constexpr const char* CheckButton = "Check";
constexpr const char* HintButton = "Hint";
constexpr const char* ShowSolutionButton = "Show solution";
constexpr const char* AboutButton = "About Sudoku";
constexpr const char* MissingFileBefore = "Puzzle file ";
constexpr const char* MissingFileAfter = " not found.\nRun gridsmith first.";
// Follows the number of givens and ends in a line break, so that the technique stands on a line of
// its own.
constexpr const char* InfoPanelMiddle = " given digits\nHardest technique:\n";
// "cell(s)" serves one and many alike, so the count needs no separate plural text.
constexpr const char* WrongCells = " cell(s) wrong, marked red.";
constexpr const char* NoMistakes = "No mistakes found.";
constexpr const char* Congratulation = "Congratulations, the puzzle is solved!";
// The board's cell menu.
constexpr const char* MenuClear = "Clear";
constexpr const char* MenuNotes = "Notes";
constexpr const char* MenuFillInAllNotes = "Fill in all notes";
constexpr const char* MenuClearAllNotes = "Clear all notes";
constexpr const char* MenuUndo = "Undo";
constexpr const char* MenuRedo = "Redo";
// What screen readers say of the board: "Row 3, column 5", its digit, then "given", ….
constexpr const char* BoardName = "Sudoku board";
constexpr const char* CellNameRow = "Row ";
constexpr const char* CellNameColumn = ", column ";
constexpr const char* CellGiven = "given";
constexpr const char* CellRevealed = "revealed";
constexpr const char* CellMarkedWrong = "marked wrong";
constexpr const char* CellNotes = "notes";
constexpr const char* SelectAction = "Select";
// Names keys literally, so a change to the keyboard handling must be repeated here and in the
// Dutch text.
constexpr const char* BoardHelp = "Type 1 to 9 to fill in a cell, Ctrl+1 to Ctrl+9 for notes, Shift+F10 for the cell menu";
}  // namespace texts
