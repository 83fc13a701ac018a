#pragma once
// The game's rule for the kit's damage step: the player takes no damage at all while its scene's
// level has NotDamagePlayer set (Hulk, tears, success sequences) and two thirds of every other
// hit; everyone else takes the full hit.
class vHealthController;

float GameDamageRule(const vHealthController& owner, float damage);
// Hands the rule to the current world's kit; calling it again does no harm. The player controller
// installs it when it is created.
void InstallDamageRule();
