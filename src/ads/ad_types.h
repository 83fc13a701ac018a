#pragma once
// The enumerations shared by the ads and analytics layer; their numbers are stored and reported.

enum class BannerWidth { Full = 0, Half = 1 };

enum class AdFormat { Banner = 0, MREC = 1, Interstitial = 2, Rewarded = 3, AppOpen = 4, NativeAd = 5, RewardedInt = 6 };

enum class AdNetwork { Admob = 0, Applovin = 1, ironSource = 2 };

enum class AnalyticsType { Extras = 0, GameData = 1 };

// The primary service's ad positions.
enum class AdPosition { Top = 0, Bottom = 1, TopLeft = 2, TopRight = 3, BottomLeft = 4, BottomRight = 5, Center = 6 };

const char* ToString(AdFormat format);
const char* ToString(AdNetwork network);
const char* ToString(AnalyticsType type);
