#pragma once
// Registers the enemies' public operations for scene bindings and input scripts.
// Each class lists its own in its RegisterOperations, beside its members; this is the folder's
// one start-up call.
void RegisterEnemiesOperations();
