#pragma once
class GameManager;
class Scene;

// The gameplay scenes share one layout around their GameManager: the player in the drop vehicle,
// the parachute, the HUD with the seven power buttons and their ad badges, the kill panel, the
// ability, what-next and rank-up pop-ups, the pause, failure and success screens, the pick-ups and
// the loading screen. BuildLevel makes it; each scene adds its world and its mode around it.
GameManager* BuildLevel(Scene& scene);
void BuildBrakvold(Scene& scene);  // the open-world city, modes 0 to 3, with the target mode
