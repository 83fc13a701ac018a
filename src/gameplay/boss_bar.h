#pragma once
// The boss bar at the top of the screen ("Canvas/BossBar"): while a boss is in the fight (it
// chases, circles or strikes the hero, or has been hurt) the nearest such shows its name
// ("BossName", the template's) and its health ("BossHealth", current / maximum) over a bar that
// empties as it falls. Hidden with no boss in the fight, once it has fallen, and while the hero is
// not on foot. The labels are written only when what they say changes.
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

class Boss;

class BossBar final : public Component {
  COMPONENT(BossBar)
 public:
  Ref<GameObject> bar;      // the panel, shown and hidden
  Ref<Text> BossName;
  Ref<Text> BossHealth;
  Ref<Image> healthFill;    // the bar's fill: health over maximum

  void Update() override;

 private:
  const Boss* InTheFight() const;
  void Show(const Boss* boss);

  const Boss* shown_ = nullptr;  // compared only: a boss gone is no longer in the list
  int shownHealth_ = -1;
};
