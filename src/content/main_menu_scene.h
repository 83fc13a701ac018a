#pragma once
class Scene;

// "MainMenu": the coin balance, Play, the settings, exit and free-coins panels, the outside links
// and the loading screen.
void BuildMainMenu(Scene& scene);
