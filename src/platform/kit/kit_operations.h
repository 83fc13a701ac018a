#pragma once
// Registers the controller kit's public operations for scene bindings and input scripts.
void RegisterKitOperations();
