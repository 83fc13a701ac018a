#pragma once
// Registers the enemies' public operations for scene bindings and input scripts.
void RegisterEnemiesOperations();
