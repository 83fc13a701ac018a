#include "frontend/earned_coins.h"

#include <algorithm>
#include <string>

#include "core/pref_data.h"
#include "platform/engine/time.h"

void EarnedCoins::Awake() {
  balance_ = wallet::OnBalanceChanged([this] { changed_ = true; });
}

void EarnedCoins::Start() {
  baseline_ = PrefData::GetCoins();
  changed_ = false;
}

void EarnedCoins::Update() {
  const bool up = panel && panel->activeInHierarchy();
  if (up != panelUp_) {
    panelUp_ = up;
    if (up && !sinceLevelStart) baseline_ = PrefData::GetCoins();
    if (up) Count(PrefData::GetCoins() - baseline_);
    if (!up) Clear();
    changed_ = false;
  }
  if (!up) return;
  if (changed_) {  // the balance changed while the panel is up: a reward
    changed_ = false;
    Count(PrefData::GetCoins() - baseline_);
  }
  if (countFrom_ < 0 || !label) return;
  const double share = countSeconds > 0 ? std::min(1.0, (Time::unscaledTime - countFrom_) / countSeconds) : 1.0;
  const int step = static_cast<int>(share * kSteps);
  if (step <= step_ && share < 1) return;
  step_ = step;
  const int shown = from_ + static_cast<int>((to_ - from_) * share);
  label->SetText("+" + std::to_string(shown) + " coins");
  if (share >= 1) countFrom_ = -1;
}

// A closed panel forgets its count; the next opening says only what was earned then.
void EarnedCoins::Clear() {
  if (to_ > 0 && label) label->SetText("");
  from_ = to_ = 0;
  countFrom_ = -1;
}

// A new gain counts on from what the label shows; nothing gained says nothing.
void EarnedCoins::Count(int gained) {
  if (gained <= 0 || gained == to_) return;
  if (countFrom_ < 0) from_ = to_;
  to_ = gained;
  countFrom_ = Time::unscaledTime;
  step_ = 0;
}
