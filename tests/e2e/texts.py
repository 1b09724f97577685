"""The interface texts that each program shows, English in morvane.exe and Dutch in sudoku.exe."""

ENGLISH = {
    "levels": ["Easy", "Medium", "Hard", "Expert"],
    "buttons": ["New puzzle", "Check", "Hint", "Show solution", "About Sudoku"],
    "missing_file": "Puzzle file {} not found.\nRun gridsmith first.",
    "info": "{} given digits\nHardest technique:\n{}",
    "wrong_cells": "{} cell(s) wrong, marked red.",
    "no_mistakes": "No mistakes found.",
    "solved": "Congratulations, the puzzle is solved!",
}

DUTCH = {
    "levels": ["Makkelijk", "Gemiddeld", "Moeilijk", "Expert"],
    "buttons": ["Nieuwe puzzel", "Controleer", "Hint", "Toon oplossing", "Over Sudoku"],
    "missing_file": "Puzzelbestand {} niet gevonden.\nDraai eerst gridsmith.",
    "info": "{} gegeven cijfers\nZwaarste techniek:\n{}",
    "wrong_cells": "{} vakje(s) fout, rood gemarkeerd.",
    "no_mistakes": "Geen fouten gevonden.",
    "solved": "Gefeliciteerd, de puzzel is opgelost!",
}

TEXTS = {"morvane.exe": ENGLISH, "sudoku.exe": DUTCH}
