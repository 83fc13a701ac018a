#pragma once
// The phone's native toast: a `toast` trace event (the window front end also draws it).
#include <functional>
#include <string>

class MobileToast {
 public:
  using Listener = std::function<void(const std::string& message, bool isLong)>;

  static void Show(const std::string& message, bool isLong);
  // The window's toast overlay listens to its world's toasts; none headless (or an empty function).
  static void SetListener(Listener shown);
};
