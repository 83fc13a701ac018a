/*
 * Shows one vehicle at a time: Nextbus and PrevBus refuse a step past their end, and otherwise
 * StepTo sounds the horn, hides the old model and shows the new one.
 */
#include "frontend/bus_selection.h"

#include <nlohmann/json.hpp>

#include "core/show.h"
#include "platform/engine/operations.h"
#include "platform/log/event_trace.h"

void BusSelection::Awake() {
  Show(environment, true);
  if (!Buses.empty()) Show(Buses[0], true);
}

void BusSelection::Nextbus() {
  // With 3 vehicles the step is refused at index 2; an empty list gives a limit of -1, so index 0
  // is refused as well.
  if (CurrentBus >= static_cast<int>(Buses.size()) - 1) return;
  StepTo(CurrentBus + 1);
}

void BusSelection::PrevBus() {
  if (CurrentBus <= 0) return;
  StepTo(CurrentBus - 1);
}

void BusSelection::StepTo(int index) {
  if (Bushorn) {
    Bushorn->Play();
    if (EventTrace::isOpen()) EventTrace::Emit("sound", {{"name", "Bushorn"}, {"slot", nullptr}});
  }
  if (CurrentBus >= 0 && CurrentBus < static_cast<int>(Buses.size())) Show(Buses[CurrentBus], false);
  CurrentBus = index;
  Show(Buses[CurrentBus], true);
}

void BusSelection::RegisterOperations() {
  Operations::Add("Nextbus", &BusSelection::Nextbus);
  Operations::Add("PrevBus", &BusSelection::PrevBus);
}
