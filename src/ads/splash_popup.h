#pragma once
// Asks once per installation for acceptance of the privacy policy and then starts the ads: nothing
// touches an ad service before the policy is accepted.
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene_event.h"

class SplashPopup final : public Component {
  COMPONENT(SplashPopup)
 public:
  static void RegisterOperations();  // what scenes bind and scripts call, by name
  Ref<GameObject> PolicyPanel;  // the privacy-policy panel with the accept and read buttons
  SceneEvent OnPolicyAccept;    // what the splash scene does next

  void Start() override;
  void Accept();         // the accept button
  void VisitWebsite();   // the read-policy button
  void OnPolicyAccepted();

 private:
  bool accepted_ = false;  // the ads were started from here: a second press does nothing more
};
