#pragma once
// The `ad` trace event: the game's calls into the ads manager (no network) and every ad event of
// the two networks. Main thread only, like the trace.
#include <optional>
#include <string>

#include "ads/ad_types.h"

// An empty placement is written as null.
void TraceAdEvent(const char* op, AdFormat format, std::optional<AdNetwork> network, const std::string& placement = {});

// The placement an adapter's event is about: the current one while a full-screen ad is shown,
// earns and closes; none for loads, failures and banners.
std::string PlacementOf(const char* op, AdFormat format);
