#pragma once
// The loading panel every scene that changes scene carries: the loader's object, its full-screen
// panel with the bar and the percentage label.
class LoadingScript;
class Transform;

LoadingScript* AddLoadingScreen(Transform* canvas);
