// The one definition of the process-wide state; start values are set by the start-up.
#include "ui/screen.h"

Game game;
double drawScale = 1.0;

tk::Window* MainWindow;
tk::Control* BoardCanvas;
tk::Control* LevelOption[5];
tk::Control* NewPuzzleButton;
tk::Control* CheckButton;
tk::Control* HintButton;
tk::Control* ShowSolutionButton;
tk::Control* InfoPanel;
tk::Control* AboutButton;
tk::Font* BoardFont;
tk::Font* NoteFont;
