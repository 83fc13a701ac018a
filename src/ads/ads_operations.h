#pragma once
// Registers the ads operations that scenes bind to buttons and scene events and that input
// scripts call.
void RegisterAdsOperations();
