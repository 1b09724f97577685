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
}  // namespace texts
