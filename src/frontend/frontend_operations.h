#pragma once
// Registers the front end's operations that scenes bind to buttons and scene events.
// Each class lists its own in its RegisterOperations, beside its members; this is the folder's
// one start-up call.
void RegisterFrontendOperations();
