#include <algorithm>

#include <cmath>
#include <utility>
#include "Ferrow/common/reward/RewardItem.h"
#include "Ferrow/common/utils/GameUtils.h"
#include "Ferrow/data/options/OptionDataManager.h"
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/data/spec/SpecDataManager.h"
#include "Ferrow/events/ButtonLeague.h"
#include "Ferrow/events/CollectEvent.h"
#include "Ferrow/events/CollectingEventButtons.h"
#include "Ferrow/events/MNAlbum.h"
#include "Ferrow/events/MNTimer.h"
#include "Ferrow/events/SeasonPassButton.h"
#include "Ferrow/events/SeasonPassPopup.h"
#include "Ferrow/events/TalentShowButton.h"
#include "Ferrow/events/WinningButton.h"
#include "Ferrow/level/FerrowIngameManager.h"
#include "Ferrow/lobby/UIManagerLobby.h"
#include "Ferrow/lobby/reward/ItemGetTween.h"
#include "Ferrow/lobby/widgets/EvenyKey.h"
#include "Ferrow/services/analytics/AppEventManager.h"
#include "Larchway.Module.Template/loading/IRVManager.h"
#include "Larchway.Module.Template/pool/ObjectGenerator.h"
#include "Larchway.Module.Template/popup/PopupManager.h"
#include "Platform/animation/Tweens.h"
#include "Platform/audio/Audio.h"
#include "Platform/core/Event.h"
#include "Platform/core/Random.h"
#include "Platform/core/Routine.h"
#include "Platform/scene/Node.h"
#include "Platform/storage/Preferences.h"
#include "Platform/storage/PreferencesHold.h"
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
/// A streak of more wins still flies three icons.
constexpr int kMostStreakIcons = 3;
constexpr float kKeySpawnDelay = 0.2f;
/// Key icons start this far beside their button, with a little scatter.
constexpr float kKeyStartOffset = 130;
constexpr float kKeyFlightSeconds = 0.4f;
constexpr float kKeyGapSeconds = 0.15f;
constexpr float kFastKeyGapSeconds = 0.03f;
constexpr std::string_view kFirstSeasonKey = "InitFirstSeason";
/// The season gauge fills for this long per key of a grant.
constexpr float kSeasonGaugeSecondsPerKey = 0.2f;
constexpr std::string_view kFirstCollectKey = "InitFirstCollect";

using Modules::GameUtils::YieldInstructionCache::WaitForSeconds;

}  // namespace

void UIManagerLobby::InitData() { StartRoutine(GetStar()); }

Routine UIManagerLobby::GetStar() {
  if (!*isGetStar) {
    InitNotification();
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
    Node* target = btnLeague && btnLeague->trLeagueIcon ? btnLeague->trLeagueIcon.Get() : nullptr;
    FlyHome(ShowGetItemType::Beizer, ItemType::Tiara, trophies, kCentre, target, std::move(options));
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
  MNCollectEvent* collect = MNCollectEvent::Find();
  if (!collect || !collect->IsShown()) {
    EndCollect();
    return;
  }
  collect->GetCollectPoint(Link(&UIManagerLobby::EndCollect));
}

void UIManagerLobby::EndCollect() { GetEventKey(); }

bool UIManagerLobby::IsEventButtonShown(GameEndInfo::EventType type) const {
  if (type == GameEndInfo::EventType::SeasonPass) return iconSeasonPass && iconSeasonPass->GetNode().IsActiveSelf();
  if (type == GameEndInfo::EventType::PumblesCookie)
    return iconPumblesCookieButton && iconPumblesCookieButton->GetNode().IsActiveSelf();
  if (type == GameEndInfo::EventType::BalloonCollect)
    return iconBalloonCollectButton && iconBalloonCollectButton->GetNode().IsActiveSelf();
  if (type == GameEndInfo::EventType::TalentShow) return iconTalentShow && iconTalentShow->GetNode().IsActiveSelf();
  if (type == GameEndInfo::EventType::Winning) return iconWinning && iconWinning->GetNode().IsActiveSelf();
  return false;
}

void UIManagerLobby::GetEventKey() {
  using Kind = GameEndInfo::EventType;
  const GameEndInfo& result = *FerrowIngameManager::gameEndInfo;
  // Each key flight ends with EndBool, and those that carry the tail with InitStartSeasonPass; whatever none carries
  // runs here, so that the room's taps come back and the tail runs once, whichever buttons show.
  bool isTailCarried = false;
  bool isEndBoolCarried = false;
  const Ref<UIManagerLobby> self = this;
  const Action tail = Link(&UIManagerLobby::InitStartSeasonPass);

  const bool isTalentShown = IsEventButtonShown(Kind::TalentShow);
  const bool isSeasonShown = IsEventButtonShown(Kind::SeasonPass);
  const int level = PlayerDataManager::Level();
  // When the season gauge fills, it carries the chain on once it and its pass popups are done, so the other flights
  // leave the tail to it: the introductions and support gifts must not open while the pass popup is still to come.
  const int seasonKeys = result.EventCoins(Kind::SeasonPass).value_or(0);
  const bool isSeasonGaugeCarrying = !PlayerDataManager::state->isResetSeasonPass && isSeasonShown &&
                                     level > OptionDataManager::SeasonPassStartLevel() && seasonKeys > 0;
  const Action flightTail = isSeasonGaugeCarrying ? Action{} : tail;

  const auto& streak = PlayerDataManager::state->preWinningEventData;
  // A flight of no icons runs no completion, so only a flight of some carries the tail.
  // Only a running week's streak flies: an ended one is being settled or paid.
  if (streak && streak->user_win_streak && streak->user_win_streak->curr_win_streak > 0 &&
      PlayerDataManager::GetWinningState() == PlayerEvent::WinningEventData::State::Continue) {
    const int icons = std::min(streak->user_win_streak->curr_win_streak, kMostStreakIcons);
    StartRoutine(GetSeasonPass(EventButton(Kind::Winning), true, icons, Kind::Winning, {}, kKeySpawnDelay, flightTail));
    isTailCarried = true;
    isEndBoolCarried = true;
  }
  if (!isTalentShown && !isSeasonShown) EndBool();

  bool isAnyCounted = false;
  for (const auto& [kind, count] : result.eventCoinCount) {
    if (count > 0) isAnyCounted = true;
    switch (kind) {
      case Kind::TalentShow:
        if (isTalentShown && count > 0) {
          StartRoutine(GetSeasonPass(EventButton(kind), true, count, kind, {}, kKeySpawnDelay, flightTail));
          isTailCarried = true;
          isEndBoolCarried = true;
        }
        break;
      case Kind::SeasonPass:
        if (PlayerDataManager::state->isResetSeasonPass) {
          SetEventSystem(true);
        } else if (isSeasonShown) {
          if (level > OptionDataManager::SeasonPassStartLevel() && count > 0) {
            SetCheckSeasomKey(count);
            // The season button's gauge starts as the first key leaves and carries the chain on.
            // The keys set off beside the button on the screen's side: the season button stands at the top left.
            StartRoutine(GetSeasonPass(EventButton(kind), IsOnTheLeft(EventButton(kind)), count, kind,
                                       [self] {
                                         if (self) self->SetSeasonPassBtnSldValue();
                                       },
                                       0, {}));
            isTailCarried = true;
            isEndBoolCarried = true;
          } else {
            SetEventSystem(true);
          }
        } else if (!isTalentShown) {
          InitStartSeasonPass();
          isTailCarried = true;
        }
        break;
      case Kind::PumblesCookie:
      case Kind::BalloonCollect:
        // Their flights end in the button's refresh; the chain does not wait for them.
        CountCollectingGain(kind, count);
        break;
      default: break;
    }
  }
  if (isInitGuildTutorial()) {
    GuildTutorial_1();
    for (const Ref<Node>& panel : pnInitGuild)
      if (panel) panel->SetActive(false);
    for (std::size_t i = 0; i < pnStartGuild.size(); ++i)
      if (pnStartGuild[i]) pnStartGuild[i]->SetActive(i == 0);
  }
  if (!isAnyCounted || !isTailCarried) InitStartSeasonPass();
  if (!isEndBoolCarried) EndBool();
  SetEventSystem(true);
}

bool UIManagerLobby::IsOnTheLeft(const Node* button) {
  const ItemGetTween* tween = ItemGetTween::Find();
  if (!button || !tween || !tween->trParentPos) return false;
  const RectTransform* layer = tween->trParentPos->Get<RectTransform>();
  const float middle = layer ? layer->LocalRect().Center().x : 0;
  return tween->trParentPos->InverseTransformPoint(button->Position()).x < middle;
}

Node* UIManagerLobby::EventButton(GameEndInfo::EventType type) const {
  if (type == GameEndInfo::EventType::SeasonPass) return iconSeasonPass ? &iconSeasonPass->GetNode() : nullptr;
  if (type == GameEndInfo::EventType::PumblesCookie)
    return iconPumblesCookieButton ? &iconPumblesCookieButton->GetNode() : nullptr;
  if (type == GameEndInfo::EventType::BalloonCollect)
    return iconBalloonCollectButton ? &iconBalloonCollectButton->GetNode() : nullptr;
  if (type == GameEndInfo::EventType::TalentShow) return iconTalentShow ? &iconTalentShow->GetNode() : nullptr;
  if (type == GameEndInfo::EventType::Winning) return iconWinning ? &iconWinning->GetNode() : nullptr;
  return nullptr;
}

Routine UIManagerLobby::GetSeasonPass(Node* trPos, bool isLeft, int cnt, GameEndInfo::EventType type,
                                      Action onFirstLeave, float spawnDelay, Action onCompelete) {
  const Ref<UIManagerLobby> self = this;
  const Ref<Node> button = trPos;
  for (int i = 0; i < cnt; ++i) {
    Audio::PlaySound("icon_collect");
    ItemGetTween& tween = ItemGetTween::Instance();
    Node* icon = objKey ? ObjectGenerator::Instance().GenerateObject(objKey, tween.trParentPos.Get()) : nullptr;
    if (icon)
      if (EvenyKey* key = icon->Get<EvenyKey>()) key->Init(type);
    Vec3 start{0, 0, 0};
    if (button && tween.trParentPos) {
      const float r = Random::Range(-30.0f, 30.0f);
      const float s = static_cast<float>(Random::Range(-10, -20));
      const Vec3 local = tween.trParentPos->InverseTransformPoint(button->Position());
      start = {local.x - (isLeft ? r - kKeyStartOffset : r + kKeyStartOffset), local.y - s, 0};
    }
    if (icon) icon->SetLocalPosition(start);
    FlyOptions options;
    options.startScale = 1;
    options.endScale = 1;
    options.delay = SetSpeed(kKeyFlightSeconds);
    options.radius = 50;
    options.spawnDelay = spawnDelay;
    options.isXPos = true;
    options.isWingEffect = true;
    options.isSpawnEffct = true;
    options.isIcon = true;
    if (i + 1 == cnt) options.onComplete = onCompelete;
    FlyHome(ShowGetItemType::Parabola, ItemType::None, 1, start, button.Get(), std::move(options), icon);
    if (i == 0 && onFirstLeave) {
      if (spawnDelay > 0)
        Tweens::After(*this, spawnDelay, std::move(onFirstLeave));
      else
        onFirstLeave();
    }
    co_await WaitForSeconds(isFastAnim ? kFastKeyGapSeconds : kKeyGapSeconds);
    if (!self) co_return;
  }
  EndBool();
}

void UIManagerLobby::SetCheckSeasomKey(int cnt) {
  PlayerDataManager::State& player = *PlayerDataManager::state;
  keyCnt = cnt;
  player.currentSeasonLevel = PlayerDataManager::SeasonPass();
  seasonPreKey = seasonRemainKey;
  PlayerDataManager::GainSeasonPassKey(cnt);
  seasonStep = CheckSeasonPass();
  const int rows = SeasonPassRowCount();
  for (int step = 0; step < seasonStep; ++step) {
    if (PlayerDataManager::SeasonPass() > rows - 1) break;
    PlayerDataManager::GainSeasonPass(1, true);
    AppEventManager::SendAppEventSeasonPassLevelUp(
        "vip_pass", static_cast<int>(std::nearbyint(MNTimer::GetSeasonPassTime())),
        PlayerDataManager::IsSeasonPass() ? 1 : 0, PlayerDataManager::SeasonPass());
  }
  SetEventSystem(seasonStep == 0);
}

int UIManagerLobby::CheckSeasonPass() {
  const auto& rows = SpecDataManager::Instance().specData.season_pass;
  seasonRemainKey = PlayerDataManager::SeasonPassKey();
  if (!rows) return 0;
  const int level = PlayerDataManager::SeasonPass();
  int steps = 0;
  for (int i = 0; i < static_cast<int>(rows->size()); ++i) {
    const int goal = (*rows)[static_cast<std::size_t>(i)].goal_value;
    if (i <= level) {
      seasonRemainKey -= goal;
      continue;
    }
    if (seasonRemainKey < goal) break;
    seasonRemainKey -= goal;
    ++steps;
  }
  return steps;
}

int UIManagerLobby::CalculationSeasonPassKey() const {
  return (PlayerDataManager::SeasonPassKey() - seasonAllKeyValue) % PlayerDataManager::kSeasonBankKeyStep;
}

int UIManagerLobby::SeasonPassRowCount() {
  const auto& rows = SpecDataManager::Instance().specData.season_pass;
  return rows ? static_cast<int>(rows->size()) : 0;
}

void UIManagerLobby::SetSeasonPassBtnSldValue() {
  if (PlayerDataManager::SeasonPass() >= SeasonPassRowCount() - 1) seasonRemainKey = CalculationSeasonPassKey();
  // The gauge fills while the keys arrive, and then carries the chain on: to the talent show, through the pass popup,
  // or after 0.3 s through the pass popup's step animation.
  if (iconSeasonPass) {
    iconSeasonPass->SetSld(seasonRemainKey, seasonStep, static_cast<float>(keyCnt) * kSeasonGaugeSecondsPerKey,
                           seasonPreKey);
    return;
  }
  SetEventSystem(true);
  OpenTalentShowStart();
}

void UIManagerLobby::EndBool() {
  isFastAnim = false;
  PlayerDataManager::state->isLockInteration = false;
}

float UIManagerLobby::SetSpeed(float timer) const {
  return isFastAnim ? timer * PlayerDataManager::state->isFastTimer : timer;
}

void UIManagerLobby::InitStartSeasonPass() {
  // Several flights may land here, or none: the introductions run once per chain.
  if (isChainTailRun) return;
  isChainTailRun = true;
  if (IsEventButtonShown(GameEndInfo::EventType::SeasonPass)) {
    OpenMissionFirstPopup();
    return;
  }
  OpenSeasonStartPopup();
}

void UIManagerLobby::OpenSeasonStartPopup() {
  SetEventSystem(true);
  if (PlayerDataManager::state->isResetSeasonPass) {
    // The month may have turned in this lobby already, its popup still up: the chain goes on from that one's close.
    if (IsMonthEndShown()) {
      afterMonthEnd = Link(&UIManagerLobby::OpenMissionFirstPopup);
      return;
    }
    afterMonthEnd = {};
    OpenCheckCloseSeasonPopup([self = Ref<UIManagerLobby>(this)] {
      if (self) self->OpenCloseSeasonRewardPopup();
    });
    return;
  }
  if (!CheckFirstOpenSeasonPopup()) {
    OpenMissionFirstPopup();
    return;
  }
  // The season's introduction. Its close opens the pass, unless the tutorial's arrow waits at the button instead.
  const Ref<UIManagerLobby> self = this;
  ShowSeasonButton();
  const bool isTutorialOn = SetSeasonPassTutorial();
  PopupManager::Instance().Open(SeasonPopupKind(E_Popup::PopupVIPPassStart, E_Popup::PopupVIPPassStart_Event),
                                [self, isTutorialOn] {
                                  if (self && !isTutorialOn) self->OpenSeasonPassPopup();
                                });
}

bool UIManagerLobby::CheckFirstOpenSeasonPopup() {
  if (PlayerDataManager::Level() < OptionDataManager::SeasonPassStartLevel() ||
      Preferences::GetInt(kFirstSeasonKey) != 0)
    return false;
  Preferences::SetInt(kFirstSeasonKey, 1);
  return true;
}

void UIManagerLobby::ResetFirstOpen() { Preferences::SetInt(kFirstSeasonKey, 0); }

void UIManagerLobby::EndSeasonPass() {
  ResetFirstOpen();
  if (iconSeasonPass) iconSeasonPass->GetNode().SetActive(false);
}

void UIManagerLobby::SetTextTicketUIRefresh() {
  if (MNAlbum* album = MNAlbum::Find()) album->SetTicketType();
}

void UIManagerLobby::OpenCheckCloseSeasonPopup(Action onCloseAction) {
  // A month that turns during a level ends the season on the lobby's first frame, and the won level's chain then
  // asks for this popup again: the one open already carries the payout and the rest of the chain in its close.
  for (const auto& open : PopupManager::Instance().OpenedPopups())
    if (open && open->type == E_Popup::PopupVIPPassEnd) return;
  // The payout waits in the kept season until this popup's close runs it; a popup cleared away without its close
  // leaves the month turn pending, and the next chain opens it again.
  if (!PopupManager::Instance().Open(E_Popup::PopupVIPPassEnd, std::move(onCloseAction)) && onCloseAction)
    onCloseAction();
}

void UIManagerLobby::OpenCloseSeasonRewardPopup() { CloseSeason(Link(&UIManagerLobby::OpenMissionFirstPopup)); }

void UIManagerLobby::OnSeasonMonthTurn() {
  EndSeasonPass();
  const Ref<UIManagerLobby> self = this;
  Popup* popup = PopupManager::Instance().Open(E_Popup::PopupVIPPassEnd, [self] {
    if (!self) return;
    self->monthEndPopup = nullptr;
    self->CloseSeason(std::exchange(self->afterMonthEnd, {}));
  });
  if (!popup) {
    CloseSeason(std::exchange(afterMonthEnd, {}));
    return;
  }
  monthEndPopup = popup;
}

bool UIManagerLobby::IsMonthEndShown() const {
  const Popup* shown = monthEndPopup.Get();
  if (!shown) return false;
  const auto& opened = PopupManager::Instance().OpenedPopups();
  return std::ranges::any_of(opened, [shown](const Lease<Popup>& popup) { return popup.Get() == shown; });
}

std::vector<SpecReward> UIManagerLobby::SeasonPayoutShown(const std::vector<SpecReward>& rewards) {
  // A whole month of steps brings the same items many times over; the popup shows each item once, with its total.
  // A timed item whose total would no longer read exactly (1h 45m reads as "1h") keeps a second entry.
  const auto reads = [](ItemType item, int count) {
    constexpr int kHour = 3600;
    return !IsTimedItem(item) || count < kHour || count % kHour == 0;
  };
  std::vector<SpecReward> shown;
  for (const SpecReward& reward : rewards) {
    const auto same = std::ranges::find_if(shown, [&](const SpecReward& entry) {
      return entry.item_id == reward.item_id && reads(reward.Item(), entry.reward_count + reward.reward_count);
    });
    if (same == shown.end()) {
      shown.push_back(reward);
      shown.back().isPass = 0;
    } else {
      same->reward_count += reward.reward_count;
    }
  }
  return shown;
}

void UIManagerLobby::CloseSeason(Action next) {
  // The ended season's unclaimed rows and its coin bank, as the month reset took them before it cleared the season.
  const std::vector<SpecReward> rewards = PlayerDataManager::ResetFindMonthItemData();
  if (rewards.empty()) {
    if (next) next();
  } else {
    SetRewardPopup(nullptr, std::move(next), {}, SeasonPayoutShown(rewards), EarnedBy::Collection, true, true, false,
                   true, false, false, false, nullptr);
  }
  // The grant, the new season and the release of the kept payout reach the disk in one flush, so a kill on either
  // side of it neither loses the payout nor leaves it to be paid again at a later month's turn.
  const Platform::Preferences::FlushHold together;
  AppEventManager::StartTransaction();
  for (const SpecReward& reward : rewards)
    PlayerDataManager::GetSaveItem(reward.Item(), reward.reward_count, EarnedBy::SeasonPass,
                                   reward.isPass ? "PurchaseByPass" : "RewardByPass", "99");
  AppEventManager::EndTransaction();
  PlayerDataManager::AllSeasonPassRewardReset();
  PlayerDataManager::ResetSeasonPass();
  PlayerDataManager::state->isResetSeasonPass = false;
  PlayerDataManager::SaveUserData(true);
  PlayerDataManager::ForgetSeasonPayout();
}

void UIManagerLobby::OpenMissionFirstPopup() {
  // The collect event introduces itself once per device, as the player reaches it.
  // It is marked as done the first time the chain passes here with no points yet, whether or not it could open.
  MNCollectEvent* collect = MNCollectEvent::Find();
  if (Preferences::GetInt(kFirstCollectKey) == 0 &&
      PlayerDataManager::Level() >= OptionDataManager::CollectionStartLevel() &&
      (!collect || collect->currentPoint <= 0)) {
    Preferences::SetInt(kFirstCollectKey, 1);
    if (collect) {
      collect->OnClickCollectPopup(Link(&UIManagerLobby::OpenTalentShowStart));
      return;
    }
  }
  OpenTalentShowStart();
}

void UIManagerLobby::OpenTalentShowStart() {
  // The season gauge and the introductions both lead here: the chain hands over once.
  if (isHandedOver) return;
  isHandedOver = true;
  onRewardChainEnd.Raise();
  // A talent show entered for the first time with this level, and no win streak pending, first gives 30 minutes of
  // unlimited lives; the support gifts follow once they have flown home.
  const auto& entered = FerrowIngameManager::gameEndInfo->firstEnterEvent;
  const bool isFirstTalentShow = std::ranges::find(entered, GameEndInfo::EventType::TalentShow) != entered.end();
  using State = PlayerEvent::WinningEventData::State;
  const State streak = PlayerDataManager::GetWinningState();
  const bool isStreakPending = streak == State::RewardAble || streak == State::Continue || streak == State::Calculate;
  if (isFirstTalentShow && !isStreakPending) {
    GetInfinitiHeart(Link(&UIManagerLobby::CheckCSItem), EarnedBy::Talent);
    return;
  }
  CheckCSItem();
}
