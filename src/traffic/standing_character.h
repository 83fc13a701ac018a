#pragma once
// A character of the standing population keeps its navigation agent and its melee AI switched off
// while it stands at its spot, so it costs the crowd and the frame nothing; when the player comes
// within wakeRange, or something hurts it, both come on (its AI then chases and strikes as any
// enemy's does) and this component switches itself off. A character that falls first never wakes.
#include "platform/engine/component.h"
#include "platform/kit/health_controller.h"
#include "platform/navigation/nav_mesh_agent.h"

class StandingCharacter final : public Component {
  COMPONENT(StandingCharacter)
 public:
  Ref<NavMeshAgent> agent;         // off until the player comes close
  Ref<vHealthController> health;   // its melee AI: off while it stands; a fallen one stays off
  float wakeRange = 10;            // metres

  void Start() override;
  void Update() override;

 private:
  bool ShouldWake() const;
  void Wake();
};
