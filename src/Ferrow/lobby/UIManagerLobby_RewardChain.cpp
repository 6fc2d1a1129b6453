#include <algorithm>

#include "Ferrow/common/utils/GameUtils.h"
#include "Ferrow/data/options/OptionDataManager.h"
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/level/FerrowIngameManager.h"
#include "Ferrow/lobby/UIManagerLobby.h"
#include "Ferrow/lobby/reward/ItemGetTween.h"
#include "Larchway.Module.Template/loading/IRVManager.h"
#include "Platform/ui/RectTransform.h"

// The chain after a won level: the star, or a league's trophies, then the level's coins, then the collect event's
// points and the events' keys, then the introductions, and at last the entry chain from its support gifts. Each link
// is the completion of the one before; a link with nothing to show calls the next at once.

namespace {

constexpr float kStarLeadInSeconds = 1.0f;
/// The coins set off this long after the star.
constexpr float kCoinLeadInSeconds = 0.85f;
/// The middle of the fly-in layer.
constexpr Vec3 kCentre{0, 0, 0};

using Modules::GameUtils::YieldInstructionCache::WaitForSeconds;

}  // namespace

void UIManagerLobby::InitData() { StartRoutine(GetStar()); }

Routine UIManagerLobby::GetStar() {
  if (!*isGetStar) {
    // PENDING(lobby): InitNotification, the entry popup chain from its first link, for a lobby entered otherwise.
    co_return;
  }
  PlayerDataManager::state->isLockInteration = true;
  isCollecting = true;
  SetEventSystem(false);
  const Ref<UIManagerLobby> self = this;
  const Action endStar = [self] {
    if (self) self->EndStar();
  };

  FlyOptions options;
  options.startScale = 1;
  options.endScale = 0.3f;
  options.isMovePos = true;
  options.isSpawnEffct = true;
  options.onComplete = endStar;
  if (PlayerDataManager::IsLeagueEnter()) {
    co_await WaitForSeconds(kStarLeadInSeconds);
    options.delay = 0.5f;
    options.radius = 30;
    options.spawnDelay = 0.5f;
    const int trophies = FerrowIngameManager::gameEndInfo->EventCoins(GameEndInfo::EventType::League).value_or(0);
    // PENDING(events): the trophies land on the league button's trLeagueIcon (ButtonLeague); until it is on the page
    // they have nowhere to go, and the chain goes on at once.
    FlyHome(ShowGetItemType::Beizer, ItemType::Tiara, trophies, kCentre, nullptr, std::move(options));
  } else {
    // The counter shows the total from before the level until the star lands.
    if (preStarTextAction) preStarTextAction(PlayerDataManager::Star() - 1);
    co_await WaitForSeconds(kStarLeadInSeconds);
    options.delay = 0.7f;
    options.radius = 0;
    options.spawnDelay = 0.7f;
    options.isXPos = true;
    FlyHome(ShowGetItemType::Beizer, ItemType::Star, 1, kCentre, GetRewardItemPos(ItemType::Star), std::move(options));
  }
  StartRoutine(GetClearCoin(std::nullopt, {}));
}

Routine UIManagerLobby::GetClearCoin(std::optional<int> coinCnt, Action action) {
  addCoin = 0;
  if (coinCnt) {
    SetEventSystem(false);
    co_await WaitForSeconds(0);
    addCoin = *coinCnt;
  } else {
    // Without coins the star's landing carries the chain on.
    if (FerrowIngameManager::gameEndInfo->coinCount == 0) co_return;
    co_await WaitForSeconds(kCoinLeadInSeconds);
    addCoin = FerrowIngameManager::gameEndInfo->coinCount;
  }

  // The save has the coins from here on; the flight only shows them.
  const bool isStoryChoice = static_cast<bool>(action);
  const std::string at = isStoryChoice ? "RewardByOskel" : "RewardByClear";
  const std::string detail = isStoryChoice ? std::to_string(PlayerDataManager::CurrentEpisode()) : "RewardByClear";
  // A reward of none earns nothing and flies nothing; its action still runs.
  if (addCoin > 0) PlayerDataManager::GetSaveItem(ItemType::Coin, addCoin, EarnedBy::LevelClear, at, detail);

  const Ref<UIManagerLobby> self = this;
  FlyOptions options;
  options.startScale = 0.7f;
  options.endScale = 0.6f;
  options.delay = 0.7f;
  options.radius = 50;
  options.spawnDelay = 0.1f;
  options.isCreateScale = true;
  options.isWingEffect = true;
  options.isSpawnEffct = true;
  options.OnActionStart = [self] {
    if (self) self->RefeshCoinText();
  };
  if (action) {
    options.onComplete = std::move(action);
  } else {
    options.onComplete = [self] {
      if (self) self->GetCollect();
    };
  }
  FlyHome(ShowGetItemType::Straight, ItemType::Coin, addCoin, kCentre, GetRewardItemPos(ItemType::Coin),
          std::move(options));
}

void UIManagerLobby::EndStar() {
  if (endStarAction) endStarAction();
  if (FerrowIngameManager::gameEndInfo->coinCount != 0) return;
  GetCollect();
}

void UIManagerLobby::GetCollect() {
  isCollecting = false;
  const int collected = FerrowIngameManager::gameEndInfo->EventCoins(GameEndInfo::EventType::BlockCollect).value_or(0);
  if (PlayerDataManager::Level() < OptionDataManager::CollectionStartLevel() || collected == 0) {
    GetEventKey();
    return;
  }
  if (IRVManager::Instance().CurrentNetStatus() == NetStatus::Offline) {
    // Offline the level's points are not counted, and not kept either: the next level replaces the result.
    GetEventKey();
    EndBool();
    return;
  }
  // PENDING(events): MNCollectEvent::GetCollectPoint(EndCollect) adds the level's points, flies them to the collect
  // event and pays its step rewards before it calls EndCollect.
  EndCollect();
}

void UIManagerLobby::EndCollect() { GetEventKey(); }

void UIManagerLobby::GetEventKey() {
  // PENDING(events): the level's win streak (preWinningEventData's curr_win_streak, up to 3 icons) flies to the
  // WinningButton, and each event count of the result, in the order it was written, to its button: TalentShow to the
  // TalentShowButton, SeasonPass (granted by SetCheckSeasomKey above SEASONPASS_START_LEVEL) to the SeasonButton,
  // whose gauge then carries the chain on, and PumblesCookie and BalloonCollect, cut to their goals, to theirs; the
  // key flights end with EndBool and those that end on InitStartSeasonPass carry the tail. Until the buttons are on
  // the page none shows, so nothing flies, the room's taps come back now and the tail runs here.
  // PENDING(guild): with the guild tutorial due (isInitGuildTutorial), its first step GuildTutorial_1 and its start
  // panel.
  EndBool();
  InitStartSeasonPass();
  SetEventSystem(true);
}

void UIManagerLobby::EndBool() {
  isFastAnim = false;
  PlayerDataManager::state->isLockInteration = false;
}

float UIManagerLobby::SetSpeed(float timer) const {
  return isFastAnim ? timer * PlayerDataManager::state->isFastTimer : timer;
}

void UIManagerLobby::InitStartSeasonPass() {
  // Several flights may land here, or none: the tail runs once per chain.
  if (isChainTailRun) return;
  isChainTailRun = true;
  onRewardChainEnd.Raise();
  // PENDING(events): OpenSeasonStartPopup while the season button is hidden: the month-end popup (PopupVIPPassEnd)
  // of a reset season, or, the first time from SEASONPASS_START_LEVEL on, the season start popup (PopupVIPPassStart);
  // their closing leads on to OpenMissionFirstPopup.
  SetEventSystem(true);
  OpenMissionFirstPopup();
}

void UIManagerLobby::OpenMissionFirstPopup() {
  // PENDING(events): the collect event's first popup (MNCollectEvent::OnClickCollectPopup) from
  // COLLECTION_START_LEVEL on, while "InitFirstCollect" is 0 and the event has no points; its closing runs
  // OpenTalentShowStart. "InitFirstCollect" is stored once the popup exists to be shown.
  OpenTalentShowStart();
}

void UIManagerLobby::OpenTalentShowStart() {
  // PENDING(lobby): GetInfinitiHeart, with the entry chain: a talent show entered for the first time with this level,
  // and no win streak pending, first gives 30 minutes of unlimited lives in a reward popup, whose closing runs
  // CheckCSItem.
  CheckCSItem();
}

void UIManagerLobby::CheckCSItem() {
  // PENDING(lobby): the entry chain's support gifts, and from there the rest of the entry chain, as after any lobby
  // entry.
}
