#pragma once
// The player character's working parts: the controller kit on the player object, the orbit camera
// with its two camera-state lists, the detection sphere, the rocket's spawn point and template
// (a missile particle), the grappling hook with its rope and button, the water check, and the
// game's PlayerController wired to all of them.
class GameManager;
class Scene;

void AddPlayerRig(Scene& scene, GameManager* gm);
