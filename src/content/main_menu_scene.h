#pragma once
class Scene;

// "MainMenu": the coin balance, the Play button and the loading screen.
void BuildMainMenu(Scene& scene);
