/*
 * Scaling by the frame's time keeps the spin independent of frame rate.
 */
#include "traffic/move_obstacle.h"

#include "platform/engine/time.h"
#include "platform/engine/transform.h"

void moveObstacle::Update() { transform()->Rotate({0, speed * Time::deltaTime, 0}, Space::Self); }
