#pragma once
class Scene;

// "ModeSelection": one button per playable mode, their new-item badges and the loading screen.
void BuildModeSelection(Scene& scene);
