#pragma once
#include <string>

// The loading panel every scene that changes scene carries: the loader's object, its full-screen
// panel with the bar and the percentage label.
class Button;
class LoadingScript;
class Transform;

LoadingScript* AddLoadingScreen(Transform* canvas);

// A button that leaves for another scene through the loader, as the menus' own buttons do: the
// loader's object is shown first (its sequence runs only on an active object).
void BindSceneChange(Button* button, LoadingScript* loader, const std::string& scene);
