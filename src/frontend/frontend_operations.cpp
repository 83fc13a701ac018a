/*
 * Runs the RegisterOperations of six front-end classes in turn; a new class with operations for
 * scenes to bind needs its call added here.
 */
#include "frontend/frontend_operations.h"

#include "frontend/bus_selection.h"
#include "frontend/garage.h"
#include "frontend/loading_script.h"
#include "frontend/menu_controller.h"
#include "frontend/showcase_drag_area.h"
#include "frontend/sound_manager.h"

void RegisterFrontendOperations() {
  LoadingScript::RegisterOperations();
  SoundManager::RegisterOperations();
  MenuController::RegisterOperations();
  Garage::RegisterOperations();
  BusSelection::RegisterOperations();
  ShowcaseDragArea::RegisterOperations();
}
