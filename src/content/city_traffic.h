#pragma once
// The city's traffic and standing population: the main road loop, the square road around the
// central blocks and the fly-over along the south street (its deck and ramps included), each a
// Waypoint path with its spawn point; four kinds of vehicle (car, van, bus, truck) for each road;
// the characters standing on pavements and squares and the story's boss.
#include "platform/engine/game_object.h"
#include "traffic/road_type.h"

class Scene;

// The traffic and population of "Brakvold". Call after the city's static world.
void AddCityTraffic(Scene& scene);

// One vehicle of the traffic, as the spawner copies it: tagged "AiCar", a kinematic body, its
// model, the trigger volume ahead that makes it react, and its burning effect.
GameObject* BuildTrafficVehicle(Transform* parent, int look, RoadType road);
