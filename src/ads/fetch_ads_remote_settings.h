#pragma once
// Fetches the ads settings from the remote-configuration service and stores them. The service is
// not connected yet, so the stored and shipped settings stay in force.
#include "platform/engine/component.h"

class FetchAdsRemoteSettings : public Component {
  COMPONENT(FetchAdsRemoteSettings)
 public:
  bool hasInitialized = false;  // a fetch was started and its completion handler is registered

  void Initialize();
};
