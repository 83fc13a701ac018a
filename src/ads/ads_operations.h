#pragma once
// Registers the ads operations that scenes bind to buttons and scene events and that input
// scripts call.
// Each class lists its own in its RegisterOperations, beside its members; this is the folder's
// one start-up call.
void RegisterAdsOperations();
