#pragma once
// Registers the modes' operations that scenes bind to buttons and scene events.
void RegisterModesOperations();
