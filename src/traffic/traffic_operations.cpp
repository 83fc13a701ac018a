#include "traffic/traffic_operations.h"

// Paths and vehicles are driven by the physics step and by fields other components write; none
// of them has an operation a scene binds yet. The spawner's operations join here.
void RegisterTrafficOperations() {}
