#pragma once
// The phone's native toast: a `toast` trace event (the window front end also draws it).
#include <string>

class MobileToast {
 public:
  static void Show(const std::string& message, bool isLong);
};
