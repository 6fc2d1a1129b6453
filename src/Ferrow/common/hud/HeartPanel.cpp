#include "Ferrow/common/hud/HeartPanel.h"

#include "Ferrow/common/hud/HudGuard.h"
#include "Ferrow/common/utils/GameUtils.h"
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/data/player/TickTimeManager.h"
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
  if (isShort) Modules::GameUtils::SetLocalizedTimeFormat(*textRemainTime, lives.remainLifeRecoverSecond);
}

void HeartPanel::OnClickHeart() {
  if (IsPopupOpen()) return;
  if (!PlayerDataManager::state->userData) return;
  // PENDING(guild): or when GuildManager::heartList holds lives.
  if (PlayerDataManager::Life() < PlayerDataManager::SeasonPassMoreLife() &&
      PlayerDataManager::RemainUnlimitedLifeSecond() <= 0)
    OpenPopupSetting();
}

void HeartPanel::OpenPopupSetting() {
  if (!PopupNotifications::IsOpenableAtPopupMoreLives()) {
    OpenMoreLives();
    return;
  }
  // The lives popup follows the prompt once it has closed, whatever the answer.
  auto* prompt =
      PopupManager::Instance().Open<PopupNotifications>(E_Popup::PopupNotifications, [panel = Ref<HeartPanel>(this)] {
        if (panel) panel->OpenMoreLives();
      });
  if (prompt) prompt->Init(PopupNotificationsType::Heart, {});
}

void HeartPanel::OpenMoreLives() {
  // PENDING(level): PopupMoreLives opens with backBlockingOrder -1 and is filled by its Init.
}
