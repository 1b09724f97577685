// The Dutch interface texts (sudoku).
#pragma once

namespace texts {
// Holds the Dutch texts as compile-time constants under the same names as the English header. A
// build includes just one of the two, so a name added or changed here needs its counterpart there,
// or code using it compiles in one language only.
constexpr bool Dutch = true;
// Index 0 is an empty filler, so the names start at 1: LevelNames[1] is "Makkelijk", LevelNames[4]
// is "Expert".
constexpr const char* LevelNames[] = {"", "Makkelijk", "Gemiddeld", "Moeilijk", "Expert"};
constexpr const char* NewPuzzleButton = "Nieuwe puzzel";
constexpr const char* CheckButton = "Controleer";
constexpr const char* HintButton = "Hint";
constexpr const char* ShowSolutionButton = "Toon oplossing";
constexpr const char* AboutButton = "Over Sudoku";
// The file's name goes between these two halves, which bring their own spaces.
constexpr const char* MissingFileBefore = "Puzzelbestand ";
constexpr const char* MissingFileAfter = " niet gevonden.\nDraai eerst gridsmith.";
constexpr const char* InfoPanelMiddle = " gegeven cijfers\nZwaarste techniek:\n";
// Starts with a space because the count goes in front: "3 vakje(s) fout, rood gemarkeerd."
constexpr const char* WrongCells = " vakje(s) fout, rood gemarkeerd.";
constexpr const char* NoMistakes = "Geen fouten gevonden.";
constexpr const char* Congratulation = "Gefeliciteerd, de puzzel is opgelost!";
// The board's cell menu.
constexpr const char* MenuClear = "Wissen";
constexpr const char* MenuNotes = "Notities";
constexpr const char* MenuFillInAllNotes = "Alle notities invullen";
constexpr const char* MenuClearAllNotes = "Alle notities wissen";
constexpr const char* MenuUndo = "Ongedaan maken";
constexpr const char* MenuRedo = "Opnieuw";
// What screen readers say of the board: "Row 3, column 5", its digit, then "given", ….
constexpr const char* BoardName = "Sudokubord";
// Joined with the numbers, the two pieces read "Rij 3, kolom 5"; the comma and spaces belong to
// the texts.
constexpr const char* CellNameRow = "Rij ";
constexpr const char* CellNameColumn = ", kolom ";
constexpr const char* CellGiven = "gegeven";
constexpr const char* CellRevealed = "onthuld";
constexpr const char* CellMarkedWrong = "fout gemarkeerd";
constexpr const char* CellNotes = "notities";
constexpr const char* SelectAction = "Selecteren";
constexpr const char* BoardHelp = "Typ 1 tot 9 om een vak in te vullen, Ctrl+1 tot Ctrl+9 voor notities, Shift+F10 voor het vakmenu";
}  // namespace texts
