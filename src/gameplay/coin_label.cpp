/*
 * The wallet's callback only raises a flag; LateUpdate() turns it into one write of the stored
 * balance, and Show() lowers the flag first.
 */
#include "gameplay/coin_label.h"

#include <string>

#include "core/pref_data.h"
#include "platform/engine/game_object.h"

void CoinLabel::Awake() {
  balance_ = wallet::OnBalanceChanged([this] { changed_ = true; });
}

void CoinLabel::Start() {
  if (!label) label = gameObject()->GetComponent<Text>();
  Show();
}

void CoinLabel::LateUpdate() {
  if (changed_) Show();
}

void CoinLabel::Show() {
  changed_ = false;
  if (Text* text = label.get()) text->SetText(std::to_string(PrefData::GetCoins()));
}
