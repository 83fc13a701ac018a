#pragma once
// Marks an enemy as a boss: content sets it on the boss templates (the arena's ten kinds and the
// story's boss), and it alone decides that the figure is drawn as a boss and that the boss bar
// shows it, whatever the enemy's size. It names the boss as its template does ("BossBrute").
#include <string>
#include <vector>

#include "platform/engine/component.h"

class EnemyAI;

class Boss final : public Component {
  COMPONENT(Boss)
 public:
  std::string bossName;  // the template's name, shown on the boss bar

  // The current world's bosses on active objects, in the order they came; a short list, walked by
  // the boss bar.
  static const std::vector<Boss*>& all();
  const EnemyAI* ai() const;  // the enemy it marks; none when it sits on something else

  void OnEnable() override;
  void OnDisable() override;
};
