#pragma once
// The road kinds of the city traffic. RoadType is also the index of the road's path in the
// spawner's Waypoints; wayPointType is only a label on paths and vehicles.
enum class RoadType { MainRoad = 0, SquareRoad = 1, FlyOver = 2 };

enum class wayPointType { MainRoad = 0, SquareRoad = 1, FlyOver = 2 };
