#pragma once
class GameManager;
class NavMeshTrigger;
class Scene;

// The gameplay scenes share one layout around their GameManager: the player in the drop vehicle,
// the parachute, the HUD with the seven power buttons and their ad badges, the kill panel, the
// ability, what-next and rank-up pop-ups, the pause, failure and success screens, the pick-ups and
// the loading screen. BuildLevel makes it; each scene adds its world and its mode around it.
struct LevelOptions {
  bool withAds = true;  // false: no ads manager (the level must start without one)
};
GameManager* BuildLevel(Scene& scene, const LevelOptions& options = {});
// The target mode's briefing, countdown and success panel (the city plays mode 3 with it).
void AddTargetMode(Scene& scene, GameManager* gm);
void BuildBrakvold(Scene& scene);
// The spawner's slots, each with a spawn point on both rings round the city's centre (the story's
// inner, the other modes' outer); slots already filled keep their enemies.
void SetEnemySlots(Scene& scene, NavMeshTrigger& trigger, int slots, float innerRadius, float outerRadius);  // the open-world city, modes 0 to 3, with the target mode
