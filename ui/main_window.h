// The main window and its eleven controls.
#pragma once

// Creates MainWindow with its controls and checks the Easy option. Failures are not
// tested: whatever could not be created stays none.
void BuildMainWindow();
