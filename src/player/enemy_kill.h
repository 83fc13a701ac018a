#pragma once
// What the rocket, the laser and the tears do to an enemy they reach, through the controller kit.
class GameObject;
class vControlAIMelee;

// The kit's melee AI on an object tagged "Enemy"; none, with a warning naming the object and the
// component that asked, when the scene tagged something else.
vControlAIMelee* EnemyController(GameObject* object, const char* asker);
// Marks the enemy dead and raises its on-dead event with its object, which runs the game's death
// handling. An enemy already dead is left alone: its death was counted and paid once.
void KillEnemy(vControlAIMelee& enemy);
