#pragma once
class Scene;

// The gameplay scenes share one layout around their GameManager: the player in the drop vehicle,
// the parachute, the HUD with the seven power buttons and their ad badges, the kill panel, the
// ability, what-next and rank-up pop-ups, the pick-ups and the loading screen.
void BuildBrakvold(Scene& scene);     // the open-world city, modes 0 to 3, with the target mode
void BuildBossFight(Scene& scene);
void BuildHideAndSeek(Scene& scene);
