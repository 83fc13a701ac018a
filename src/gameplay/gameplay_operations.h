#pragma once
// Registers the gameplay core's operations that scenes bind to buttons and scene events.
void RegisterGameplayOperations();
