#pragma once
// What the ads manager needs of every ad network adapter. Both has-queries answer false before
// the adapter's service has reported that initialisation is complete.
#include "platform/engine/component.h"

class AdNetworkBase : public Component {
 public:
  bool isInitialized = false;  // set by the adapter once its service reports completion

  virtual void Initialize() = 0;
  // Whether a loaded ad can be shown now; when not and doRequest is set, a load is started.
  virtual bool HasInterstitial(bool doRequest) = 0;
  virtual bool HasRewarded(bool doRequest) = 0;
};
