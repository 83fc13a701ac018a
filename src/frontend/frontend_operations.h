#pragma once
// Registers the front end's operations that scenes bind to buttons and scene events.
void RegisterFrontendOperations();
