/*
 * Shows a coin total that grows when the popup reports hearts sent. Awake subscribes before the
 * popup can be opened from here, and both it and the handler redraw the total through ShowCoins.
 */
#include "support/sample/SampleScreen.h"

#include "Platform/animation/Tweens.h"
#include "Platform/core/Text.h"
#include "Platform/ui/Label.h"
#include "Platform/ui/kit/Compose.h"
#include "support/sample/PopupSendHearts.h"

namespace {

constexpr int kCoinsPerHeart = 10;

}  // namespace

void SampleScreen::Awake() {
  popup->onSent.Subscribe(this, &SampleScreen::OnHeartsSent);
  ShowCoins();
}

void SampleScreen::OnClickOpen() { popup->GetNode().SetActive(true); }

void SampleScreen::OnHeartsSent(int count) {
  // Sending 3 hearts adds 30 coins.
  coins += count * kCoinsPerHeart;
  ShowCoins();
  Tweens::PunchScale(txtCoins->GetNode(), Vec3(0.3f), 0.4f);
}

void SampleScreen::ShowCoins() { txtCoins->SetText(Text::Number(coins, "N0")); }

void ShowSampleScreen() { Kit::TemplateOf<SampleScreen>("SampleScreen").Instantiate(&Kit::MakeCanvas("Canvas")); }
