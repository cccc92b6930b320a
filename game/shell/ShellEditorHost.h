// What the behaviour editor asks of the running game, answered by the game shell: modal editor runs
// hold the game's clock, the scenario folder, and the current house's name.
#pragma once

// Installs the shell's answers for the editor (at the game's start-up).
void InstallShellEditorHost();
