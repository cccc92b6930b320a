// The house view's texts read the current tool through this source while the game's tools exist.
#pragma once

void InstallCurrentToolTexts();
void RemoveCurrentToolTexts();
