#pragma once
// The phone's native toast: a `toast` trace event (the window front end also draws it).
#include <functional>
#include <string>

class MobileToast {
 public:
  static void Show(const std::string& message, bool isLong);
  // The window's toast overlay listens here; none headless.
  static inline std::function<void(const std::string& message, bool isLong)> shown;
};
