#pragma once
class Scene;

// "VehicleSelection": the vehicle carousel on a turntable that a drag spins, each vehicle's locked
// flag, its upgradable stats, and the way back to the garage.
void BuildVehicleSelection(Scene& scene);
