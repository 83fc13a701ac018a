/*
 * Turns the object by its rate times the frame's length, so the speed does not depend on the frame
 * rate.
 */
#include "player/base_rotate.h"

#include "platform/engine/time.h"
#include "platform/engine/transform.h"

void BaseRotate::Update() { transform()->Rotate(rotaion * Time::deltaTime); }
