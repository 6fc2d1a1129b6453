#include "Ferrow/common/hud/HeartPanel.h"

#include "Ferrow/common/hud/HudGuard.h"
#include "Ferrow/common/utils/GameUtils.h"
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/data/player/TickTimeManager.h"
#include "Ferrow/level/PopupMoreLives.h"
#include "Ferrow/lobby/UIManagerLobby.h"
#include "Ferrow/lobby/popups/PopupNotifications.h"
#include "Larchway.Module.Template/popup/PopupManager.h"
#include "Platform/core/Text.h"
#include "Platform/ui/Image.h"
#include "Platform/ui/Label.h"
#include "Platform/ui/LocalizedLabel.h"

void HeartPanel::Start() {
  TickTimeManager::AddEvent(this, &HeartPanel::Tick);
  if (UIManagerLobby* lobby = UIManagerLobby::Find(); lobby && GetNode().IsWithin(lobby->GetNode())) {
    lobby->endHeartAction = [self = Ref<HeartPanel>(this)] {
      if (self) self->SetInitData();
    };
  }
}

void HeartPanel::OnDestroy() { TickTimeManager::RemoveEvent(this, &HeartPanel::Tick); }

void HeartPanel::SetInitData() { Tick(); }

void HeartPanel::Tick() {
  // The tick runs from before the save is loaded.
  if (!PlayerDataManager::state->userData) return;
  Show({.life = PlayerDataManager::Life(),
        .cap = PlayerDataManager::SeasonPassMoreLife(),
        .remainLifeRecoverSecond = PlayerDataManager::RemainLifeRecoverSecond(),
        .remainUnlimitedLifeSecond = PlayerDataManager::RemainUnlimitedLifeSecond()});
}

void HeartPanel::Show(const Lives& lives) {
  const auto show = [](auto& part, bool isShown) {
    if (part) part->GetNode().SetActive(isShown);
  };
  if (lives.remainUnlimitedLifeSecond > 0) {
    imageHeart->SetSprite(Sprite::Load(spriteInfiniteHeart));
    show(imagePlus, false);
    show(textFull, false);
    show(localizeRemainTime, true);
    show(textRemainTime, true);
    // This countdown is to the end of the unlimited lives, not to a life coming back.
    ShowCaption("Hud_UnlimitedRemainTime");
    textHeart->SetText("");
    Modules::GameUtils::SetLocalizedTimeFormat(*textRemainTime, lives.remainUnlimitedLifeSecond);
    return;
  }
  imageHeart->SetSprite(Sprite::Load(spriteHeart));
  textHeart->SetText(Text::Number(lives.life));
  const bool isShort = lives.life < lives.cap;
  show(imagePlus, isShort);
  // The countdown goes with its caption; its text stays for when the lives run short again.
  show(localizeRemainTime, isShort);
  show(textRemainTime, isShort);
  show(textFull, !isShort);
  ShowCaption("Hud_RemainTime");
  if (isShort) Modules::GameUtils::SetLocalizedTimeFormat(*textRemainTime, lives.remainLifeRecoverSecond);
}

void HeartPanel::ShowCaption(const std::string& term) {
  // Show runs every tick, and a new term lays the caption out again.
  if (localizeRemainTime && localizeRemainTime->Term() != term) localizeRemainTime->SetTerm(term);
}

void HeartPanel::OnClickHeart() {
  if (IsPopupOpen() || isOpening) return;
  if (!PlayerDataManager::state->userData) return;
  const bool isShort = PlayerDataManager::Life() < PlayerDataManager::SeasonPassMoreLife() &&
                       PlayerDataManager::RemainUnlimitedLifeSecond() <= 0;
  if (!isShort && PopupMoreLives::WaitingFreeLives() == 0) return;
  [[maybe_unused]] const Task<> opening = OpenPopupSetting();
}

Task<> HeartPanel::OpenPopupSetting() {
  // The lives popup follows the notification prompt once it has closed, whatever the answer.
  // The prompt is gone a frame before the lives popup comes; a tap in between must not open a second one.
  isOpening = true;
  co_await PopupMoreLives::ClosePopupWithCheckingPushPermissionAsync();
  isOpening = false;
  OpenMoreLives();
}

void HeartPanel::OpenMoreLives() { PopupMoreLives::Open(); }
