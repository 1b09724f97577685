// The process-wide state of the running program: the game, the main window's handles, the
// board font and the drawing scale, and ShowBoard and DrawBoard, which show the board.
#pragma once

#include "core/game.h"
#include "platform/toolkit.h"

extern Game game;  // the board, the player's notes and the steps of this puzzle
extern double drawScale;  // device pixels per logical unit on the board canvas

extern tk::Window* MainWindow;
extern tk::Control* BoardCanvas;
extern tk::Control* LevelOption[5];  // indexed by level 1..4
extern tk::Control* NewPuzzleButton;
extern tk::Control* CheckButton;
extern tk::Control* HintButton;
extern tk::Control* ShowSolutionButton;
extern tk::Control* InfoPanel;
extern tk::Control* AboutButton;
extern tk::Font* BoardFont;
extern tk::Font* NoteFont;  // opened when the first note is drawn, so start-up does not wait for it

// After a change of the game: tells screen readers what changed, then repaints the board.
void ShowBoard();
// Repaints the whole board from the board state and sets drawScale; does nothing when
// the canvas cannot be drawn on.
void DrawBoard();
