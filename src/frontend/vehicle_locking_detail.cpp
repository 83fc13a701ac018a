/*
 * Syncs a vehicle's unlock flag with the preference store on each enable.
 */
#include "frontend/vehicle_locking_detail.h"

#include "platform/engine/game_object.h"
#include "platform/log/debug.h"
#include "platform/prefs/player_prefs.h"

void VehicleLockingDetail::OnEnable() {
  if (vehName.empty()) {
    Debug::LogWarning("VehicleLockingDetail on " + gameObject()->Path() + " has no vehName; its lock is not stored");
    return;
  }
  // Read before the key is created, so after the first enable status does not yet hold the value
  // just stored; the next enable picks it up.
  status = PlayerPrefs::GetString(vehName);
  if (!PlayerPrefs::HasKey(vehName)) {
    PlayerPrefs::SetString(vehName, unlock ? "true" : "false");
  } else if (status != "true" && status != "false") {
    Debug::LogWarning("VehicleLockingDetail: the stored lock of " + vehName + " is neither \"true\" nor \"false\"; the scene's value stays");
  }
  if (status == "true") unlock = true;
  if (status == "false") unlock = false;
}
