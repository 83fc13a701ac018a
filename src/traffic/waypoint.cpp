/*
 * Sets the path's self-reference, then counts its points once; later additions leave pCount
 * unchanged.
 */
#include "traffic/waypoint.h"

void Waypoint::Awake() { instance = this; }

void Waypoint::Start() { pCount = static_cast<int>(points.size()); }
