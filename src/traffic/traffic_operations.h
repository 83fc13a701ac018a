#pragma once
// Registers the traffic's public operations for scene bindings and input scripts.
void RegisterTrafficOperations();
