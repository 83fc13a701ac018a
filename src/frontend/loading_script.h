#pragma once
// The one entry point for changing scene: shows the loading panel, loads the target in the
// background and holds the switch until the bar has filled, so the panel is always up for the
// bar's whole fill time however fast the load is. The splash scene's loader also shows an app-open
// ad once the bar is past half way.
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/coroutine.h"
#include "platform/engine/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

class AdNetworkAdmob;

class LoadingScript final : public Component {
  COMPONENT(LoadingScript)
 public:
  static void RegisterOperations();  // what scenes bind and scripts call, by name
  // 0.3 x 0.7 of the scaled frame time: from empty the bar is full after about 4.76 s.
  static constexpr float kFillPerSecond = 0.3f * 0.7f;

  Ref<GameObject> loadingScreen;  // the full-screen panel
  Ref<Image> loadingSlider;       // its fill is the displayed progress and the only progress state
  Ref<Text> loadingText;          // "{0}%"
  bool IsSplash = false;          // set on the splash scene's loader only: enables the app-open ad

  // Callers activate this component's object first: its sequences run only on an active object.
  void Scene(const std::string& leveName);
  void ShowAppOpen();

 private:
  AdNetworkAdmob* PrimaryAdapter() const;
  Coroutine LoadScene(std::string name);
  Coroutine appOpen();
  float AdvanceBar(float frameTime);  // returns the new fill
  void ShowPercent(float fill);

  bool appOpencalled = false;  // the loading sequence has started the app-open sequence (once per loader)
};
