// Answers the host's open and save dialogs with the file chooser drawn by the game, in the tree of the
// window that asked (the window holding the keyboard when the dialog names none). Installed by the
// program at start-up and removed when it stops.
#pragma once

void InstallDrawnFileChooser();
void RemoveDrawnFileChooser();
