/*
 * Redraws the label when PrefData::coinWrites differs from the count remembered at the last
 * redraw; Start makes the first one.
 */
#include "gameplay/coin_label.h"

#include <string>

#include "core/pref_data.h"
#include "platform/engine/game_object.h"

void CoinLabel::Start() {
  if (!label) label = gameObject()->GetComponent<Text>();
  Show();
}

void CoinLabel::LateUpdate() {
  if (PrefData::coinWrites != seenWrites_) Show();
}

void CoinLabel::Show() {
  seenWrites_ = PrefData::coinWrites;
  if (Text* text = label.get()) text->SetText(std::to_string(PrefData::GetCoins()));
}
