// The process-wide state of the running program: the board, the main window's handles,
// the board font and the drawing scale, and DrawBoard, which shows the board. The one
// view of the screen that the library's NewPuzzle may use.
#pragma once

#include "core/board.h"
#include "platform/toolkit.h"

extern Board board;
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

// Repaints the whole board from the board state and sets drawScale; does nothing when
// the canvas cannot be drawn on.
void DrawBoard();
