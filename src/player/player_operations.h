#pragma once
// Registers the player's public operations for scene bindings and input scripts.
void RegisterPlayerOperations();
