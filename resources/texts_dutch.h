// The Dutch interface texts (sudoku).
#pragma once

namespace texts {
constexpr bool Dutch = true;
constexpr const char* LevelNames[] = {"", "Makkelijk", "Gemiddeld", "Moeilijk", "Expert"};
constexpr const char* NewPuzzleButton = "Nieuwe puzzel";
constexpr const char* CheckButton = "Controleer";
constexpr const char* HintButton = "Hint";
constexpr const char* ShowSolutionButton = "Toon oplossing";
constexpr const char* AboutButton = "Over Sudoku";
constexpr const char* MissingFileBefore = "Puzzelbestand ";
constexpr const char* MissingFileAfter = " niet gevonden.\nDraai eerst gridsmith.";
constexpr const char* InfoPanelMiddle = " gegeven cijfers\nZwaarste techniek:\n";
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
}  // namespace texts
