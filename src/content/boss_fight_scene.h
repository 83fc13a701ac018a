#pragma once
class Scene;

// "BossFight": a walled arena of its own, the bosses' spawn points, the briefing, the intro
// camera, and the ten boss kinds the fights go through.
void BuildBossFight(Scene& scene);
