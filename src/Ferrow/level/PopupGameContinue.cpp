/*
 * Runs the offer to go on after a level's last move and, when it is refused, the giving up of the
 * level. InitPopup reads the options and calls InitUi, which fills the offer from the row that
 * GetContinueInfo picks by the level's continueCnt. Coins, the free continue, an ad and a purchase
 * all end in Resume, which adds moves and sets the game back to Play. Those ways close through
 * ClosePopupGameStart, whereas a requested close runs OnPopupClose, where step tells the warning
 * from the final close that calls PopupEnd.
 */
#include "Ferrow/level/PopupGameContinue.h"
#include "Ferrow/shop/BottomPack.h"
#include "Ferrow/shop/IAPManager.h"
#include "Ferrow/shop/PopupShop.h"

#include "Ferrow/level/LossStakes.h"

#include "Ferrow/level/GameStartPanel.h"
#include "Ferrow/level/PopupGameStart.h"

#include <algorithm>

#include "Ferrow/data/net/NetworkRequest.h"
#include "Ferrow/data/options/ABTest.h"
#include "Ferrow/data/options/OptionDataManager.h"
#include "Ferrow/data/player/LocalUserDataManager.h"
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/data/spec/SpecDataManager.h"
#include "Ferrow/events/CollectEventCycle.h"
#include "Ferrow/level/FerrowIngameManager.h"
#include "Ferrow/level/IngameMoveCountPanel.h"
#include "Ferrow/lobby/MNRes.h"
#include "Ferrow/services/ads/RewardedAdOffer.h"
#include "Ferrow/services/analytics/AppEventManager.h"
#include "Larchway.Module.Template/loading/IRVManager.h"
#include "Larchway.Module.Template/popup/PopupManager.h"
#include "Larchway.Module.Template/scene/SceneControlManager.h"
#include "Pebblegrid_InGame/level/EventVarAssistant.h"
#include "Platform/animation/Tweens.h"
#include "Platform/audio/Audio.h"
#include "Platform/core/Clock.h"
#include "Platform/core/Text.h"
#include "Platform/core/Time.h"
#include "Platform/storage/Preferences.h"

namespace {

constexpr std::string_view kGameMusic = "BGM_GAME";
constexpr std::string_view kContinueCounter = "continueCount";
/// The moves label counts up to the new number over this long.
constexpr float kMoveCountUpSeconds = 1;
constexpr float kBgPunch = -0.1f;
constexpr float kBgPunchSeconds = 0.3f;
/// The analytics pair of a purchase made in the coin shop, which the player opened here for lack of coins.
constexpr std::pair<std::string_view, std::string_view> kBoughtInShop{"at", "PopupShop"};

void SetActive(const Ref<Node>& node, bool active) {
  if (node) node->SetActive(active);
}

// Reads the node's own switch, not whether its parents are shown; a missing node counts as off.
bool IsActive(const Ref<Node>& node) { return node && node->IsActiveSelf(); }

}  // namespace

PopupGameContinue::PopupGameContinue() {
  popupName = "PopupGameContinue";
  openSoundID = "level_continue";
  closeSoundID = "popup_dismiss";
}

// Limited lives keep the defaults, so the life-lost part shows with or without stakes and just the
// text differs. Unlimited lives with stakes hide the life panel; without stakes it stays and shows
// its unlimited part.
PopupGameContinue::Warning PopupGameContinue::WarningFor(bool isUnlimitedLife, bool hasStakes) {
  if (!isUnlimitedLife) return {.description = hasStakes ? "Popup_Continue_Desc_3" : "Popup_Continue_Desc_1"};
  if (hasStakes) return {.description = "Popup_Continue_Desc_3", .showsHeart = false, .showsLifeLost = false};
  return {.description = "Popup_Continue_Desc_2", .showsLifeLost = false, .showsStakes = false};
}

// With 1440 minutes, 15:00 gives 15:00 on the next day, which is cut to 00:00 of that day. With 30
// minutes, 10:00 gives 10:30 and stays, while 23:50 gives 00:20 and is cut to 00:00.
DateTime PopupGameContinue::BlockEnd(DateTime localNow, int minutes) {
  const DateTime end = localNow + TimeSpan::FromMinutes(minutes);
  // A block that runs into another day ends as that day begins, so that it lifts at a midnight.
  return end.Date() > localNow.Date() ? end.Date() : end;
}

int PopupGameContinue::ReadOptionInt(std::string_view option, int fallback) {
  const std::optional<std::string> text = SpecDataManager::GetOptionData(option);
  const std::optional<int> value = text ? Text::ParseInt(*text) : std::nullopt;
  return value.value_or(fallback);
}

void PopupGameContinue::OnPopupOpen() {
  // The popup is pooled, so a flag left from an earlier opening would let the next purchase
  // confirmation close this one.
  closeReserve = false;
  AppEventManager::OnPopupOpenCheck();
  IAPManager::OnPurchaseSuccess().Subscribe(this, &PopupGameContinue::OnPurchaseSuccess);
  PopupManager::OnPopupTransitionEvent().Subscribe(this, &PopupGameContinue::OnPopupTransitionEvent);
}

// The strip is set up before UpdateOfferStrip picks from it, and the ad permission is settled
// before InitUi, which reads it to choose the buttons. The collected pieces are kept for the
// warning at the first close.
void PopupGameContinue::InitPopup(int outGameCollect) {
  if (bottomPackContainer) {
    using Strips = BottomPackContainer;
    bottomPackContainer->Initialize(
        PopupName(), true,
        {&Strips::CheckPurchaseUserDuplicatedHistory_ContinuePopup, &Strips::CheckPurchaseUserLastHistory_ContinuePopup,
         &Strips::CheckSpecialBundle_ContinuePopup});
  }
  UpdateOfferStrip();
  openTime = static_cast<float>(Platform::Time::RealNow());

  // A negative option counts as 0 moves, so the label cannot read "+-1".
  rewardAdMoveCount = std::max(0, ReadOptionInt(SPEC_OPTION_REWARD_AD_CONTINUE_MOVE_COUNT, kDefaultRewardAdMoveCount));
  rewardAdBlockMinutes = ReadOptionInt(SPEC_OPTION_REWARD_AD_CONTINUE_BLOCK_DURATION, kDefaultRewardAdBlockMinutes);
  if (txtRewardAdMoveCount) txtRewardAdMoveCount->SetText("+" + std::to_string(rewardAdMoveCount));
  isActivatedRewardAdContinue = IsRewardAdContinueAllowed();

  collectCnt = outGameCollect;
  InitUi();
  SetActive(txtInfo, true);
}

// A missing or unreadable activation option counts as 1, so ads stay on unless the option gives
// another number. The test group matters only while the shop test runs. InitPopup stores the
// result, so a timer that runs out while the popup is open does not bring the button up.
bool PopupGameContinue::IsRewardAdContinueAllowed() const {
  if (ReadOptionInt(SPEC_OPTION_REWARD_AD_CONTINUE_ACTIVATE, 1) != 1) return false;
  if (ABTest::ShopTest::IsABTestRunning() && !ABTest::ShopTest::IsActivatedContinueByAd()) return false;
  if (!PlayerDataManager::IsAdWatchableInContinue()) return false;
  return !LocalUserDataManager::IsTimerRunning(CONTINUE_REWARD_AD_BLOCK_TIMER);
}

// Zero means that the free continue is still to be used; OnClickContinue saves it when it is
// taken.
bool PopupGameContinue::IsPaying() const { return PlayerDataManager::GetContinueData() != 0; }

// An ad gives moves and no boosters, so a row with boosters has no ad button. The button is also
// held back while the free continue is waiting.
bool PopupGameContinue::ShowsRewardAdButton(const SpecContinueInfo& row) const {
  return IsPaying() && isActivatedRewardAdContinue && row.PreBoosters().empty() &&
         Preferences::GetInt(USE_REWARD_CONTINUE_THIS_LEVEL) == 0;
}

void PopupGameContinue::InitUi() {
  step = 0;
  for (const Ref<Node>& node : {pnHeart, pnPumbleGift, imgBlock, objWinningIcon, objBalloon, btnGiveUp})
    SetActive(node, false);
  for (size_t i = 0; i < objWinningBest.size(); ++i) SetActive(objWinningBest[i], i == 0);
  SetActive(continueRewards, true);

  const std::optional<SpecContinueInfo> row = GetContinueInfo();
  const int extraMoves = row ? row->extra_move : 0;
  for (const Ref<Label>& label : textMoveCount)
    if (label) label->SetText("+" + std::to_string(extraMoves));

  static const std::vector<SpecContinueInfo::RewardPreBoosterInfo> kNone;
  const auto& boosters = row ? row->PreBoosters() : kNone;
  // Slots past the end of the row's list are hidden, so two boosters leave the third slot dark. A
  // count of 1 shows the icon without its number.
  for (size_t i = 0; i < rewardBoosters.size(); ++i) {
    const ContinueRewardBoosterUI& slot = rewardBoosters[i];
    const bool shows = i < boosters.size();
    SetActive(slot.mainNode, shows);
    if (!shows) continue;
    if (const Sprite* sprite = MNRes::Instance().GetRewardSprite(boosters[i].itemType); sprite && slot.boosterIcon)
      slot.boosterIcon->SetSprite(*sprite);
    if (slot.textCount) {
      slot.textCount->SetText("x" + std::to_string(boosters[i].count));
      slot.textCount->GetNode().SetActive(boosters[i].count > 1);
    }
  }

  const bool paying = IsPaying();
  SetActive(coinPrice, paying);
  if (txtCoin) txtCoin->GetNode().SetActive(!paying);
  if (paying && textCoinPrice) textCoinPrice->SetText(std::to_string(row ? row->Price() : 0));
  // A press without the coins opens the shop for them, so the button is never locked.
  if (btnContinue) btnContinue->SetInteractable(true);
  SetActive(continueLock, false);
  // The ad button and the lose objects exclude each other. SetBuySeasonPass reads loseObjectsNode
  // to choose the text, so this has to be settled before it runs.
  const bool showsAd = row && ShowsRewardAdButton(*row);
  if (btnRewardAdContinue) btnRewardAdContinue->GetNode().SetActive(showsAd);
  SetActive(loseObjectsNode, !showsAd);
  SetActive(moveCountInContinue, showsAd);

  if (localization) localization->SetTerm("Popup_GameContinue_Desc");
  SetBuySeasonPass();
}

// With the flag set, the press on continue is made for the player, and OnClickContinue skips the
// payment. Otherwise the text follows the layout: with loseObjectsNode off, it is the one for the
// ad offer.
void PopupGameContinue::SetBuySeasonPass() {
  if (isSeapassBuy) {
    OnClickContinue();
    return;
  }
  if (localization)
    localization->SetTerm(IsActive(loseObjectsNode) ? "Popup_GameContinue_Desc"
                                                    : "Popup_GameContinue_RewardVideo_Desc");
  SetActive(imgFailChar, true);
  SetActive(imgSeasonChar, false);
  if (txtCoin && !IsPaying()) txtCoin->SetTerm("Popup_VIPPass_Free");
}

// The continueCnt of the game is the row index, held at the last row: with 5 rows, 0 gives row 0
// and 7 gives row 4. Without a running game it counts as 0. Without design data there is no row,
// and OnClickContinue then does nothing.
std::optional<SpecContinueInfo> PopupGameContinue::GetContinueInfo() const {
  const SpecDataManager* spec = SpecDataManager::Find();
  if (!spec || !spec->specData.continue_info || spec->specData.continue_info->empty()) return std::nullopt;
  const std::vector<SpecContinueInfo>& rows = *spec->specData.continue_info;
  const FerrowIngameManager* game = FerrowIngameManager::Find();
  const int bought = game ? game->continueCnt : 0;
  return rows[std::clamp(bought, 0, static_cast<int>(rows.size()) - 1)];
}

// Settles the payment first and calls Resume last. Of the three ways to pay here, only coins start
// the ad block, give the row's boosters and move continueCnt on to the next row.
void PopupGameContinue::OnClickContinue() {
  const std::optional<SpecContinueInfo> row = GetContinueInfo();
  FerrowIngameManager* game = FerrowIngameManager::Find();
  if (!row || !game) return;
  if (isSeapassBuy) {
    // The season pass bought here pays for this continue.
  } else if (!IsPaying()) {
    // Every account's first continue is free. It gives the moves only, and leaves the row where it was.
    PlayerDataManager::SaveContinueData();
    AppEventManager::SendAppEventCoinConsumed(0, ConsumeBy::Continue, "Continue", "0");
  } else {
    const int price = row->Price();
    const int balance = PlayerDataManager::Coin();
    // A balance equal to the price is enough. The shop is given the shortfall as a negative
    // number: 700 coins against a price of 900 pass -200.
    if (balance < price) {
      // Nothing is spent and no timer starts; this popup stays under the shop for the player to press again.
      PopupShop::Open(balance - price);
      return;
    }
    // One reading of the clock serves both ends of the block. BlockEnd needs local time because
    // the midnight it looks for is the player's; the timer is stored in UTC.
    const DateTime localNow = Clock::LocalNow();
    const DateTime localEnd = BlockEnd(localNow, rewardAdBlockMinutes);
    const TimeZone zone = Clock::Zone();
    LocalUserDataManager::SetTimer(std::string(CONTINUE_REWARD_AD_BLOCK_TIMER), zone.ToUtc(localNow),
                                   zone.ToUtc(localEnd));
    GiveBoosters(*row);
    PlayerDataManager::ConsumeCoin(price, ConsumeBy::Continue, "Continue", std::to_string(game->continueCnt + 1));
    // Raised after the report, which counts this continue from 1. The moves given below still come
    // from the row fetched above, the one that was paid for.
    ++game->continueCnt;
  }
  Resume(row->extra_move, true);
}

// Replaces the whole pre-booster list and then has the running game create them. A row without
// boosters returns first and leaves the list as it was.
void PopupGameContinue::GiveBoosters(const SpecContinueInfo& info) {
  if (info.PreBoosters().empty()) return;
  std::vector<Pebblegrid::PreBoosterData> boosters;
  for (const SpecContinueInfo::RewardPreBoosterInfo& reward : info.PreBoosters()) {
    Pebblegrid::PreBoosterData booster = GameStartPanel::MakePreBooster(reward.itemType);
    booster.count = reward.count;
    boosters.push_back(std::move(booster));
  }
  *Pebblegrid::InGameManager::preboosters = std::move(boosters);
  if (Pebblegrid::InGameManager* game = Pebblegrid::InGameManager::Find()) game->CreatePreBooster(false);
}

// The count is raised at once and the label runs after it: from 0 moves with 5 added, the game has
// 5 immediately while the text climbs. Without a move panel the moves are still given and only the
// animation is left out. A negative number adds nothing.
void PopupGameContinue::IncreaseMove(int moveCount) {
  FerrowIngameManager* game = FerrowIngameManager::Find();
  if (!game) return;
  moveCount = std::max(moveCount, 0);
  game->continue_move_cnt += moveCount;
  const int before = game->move.Count();
  const int after = before + moveCount;
  game->move.SetCount(after);
  auto* panel = dynamic_cast<IngameMoveCountPanel*>(game->modePanel.Get());
  if (!panel || !panel->tmpText) return;
  Ref<Label> label = panel->tmpText;
  label->SetText("0");
  Tweens::Value(*label, before, after, kMoveCountUpSeconds, [label](int shown) {
    if (label) label->SetText(std::to_string(shown));
  });
}

// The moves are added before the state returns to Play, so that play restarts with them in hand.
// Payment and flags are left to the callers.
void PopupGameContinue::Resume(int moves, bool closes) {
  FerrowIngameManager* game = FerrowIngameManager::Find();
  if (!game) return;
  Audio::PlayMusic(kGameMusic, 1);
  IncreaseMove(moves);
  if (game->eventVarAssistant) game->eventVarAssistant->UpdateEventVarWithAdder(kContinueCounter, 1);
  AppEventManager::SendAppEventAddMove(game->LevelFacts());
  game->SetState(Pebblegrid::GameState::Play);
  game->OnMoveChanged();
  if (closes) ClosePopupGameStart();
}

// Leaves continueCnt alone and starts no block timer, so an ad continue does not move the coin
// offer to its next row.
void PopupGameContinue::OnClickContinueByAd() {
  // The ad's result may come after this popup has gone back to the pool and been opened for another level.
  RewardedAdOffer::OnClickWatch(RewardedAdOffer::kContinuePlacement,
                                btnRewardAdContinue ? &btnRewardAdContinue->GetNode() : nullptr,
                                [self = Lease<PopupGameContinue>(this)](bool rewarded) {
                                  if (!rewarded || !self || !self->GetNode().IsActiveInHierarchy()) return;
                                  Preferences::SetInt(USE_REWARD_CONTINUE_THIS_LEVEL, 1);
                                  AppEventManager::SendAppEventCoinEarned(0, EarnedBy::Continue, "Continue", "rv");
                                  AppEventManager::SendAppEventCoinConsumed(0, ConsumeBy::Continue, "Continue", "rv");
                                  self->Resume(self->rewardAdMoveCount, true);
                                });
}

void PopupGameContinue::OnPurchaseSuccess(InAppID inAppId,
                                          const std::vector<std::pair<std::string, std::string>>& appEventParams) {
  UpdateOfferStrip();
  const bool inShop = std::ranges::any_of(appEventParams, [](const auto& pair) {
    return pair.first == kBoughtInShop.first && pair.second == kBoughtInShop.second;
  });
  // Coins bought in the shop are spent by pressing continue again, and the season pass continues through
  // SetBuySeasonPass once its confirmation has closed. A purchase without a buyer is an old one that the store
  // delivered again: it was not made here and pays for no continue.
  if (inShop || inAppId == InAppID::VIPPass || appEventParams.empty()) return;
  const std::optional<SpecContinueInfo> row = GetContinueInfo();
  // Play goes on under the purchase confirmation; closeReserve makes OnPopupTransitionEvent close
  // this popup when that confirmation is about to leave.
  Resume(row ? row->extra_move : 0, false);
  closeReserve = true;
}

void PopupGameContinue::UpdateOfferStrip() {
  // The popup's analytics follow the strip it shows: a product sold on the strip itself, or one whose offer popup the
  // strip opens, named by its store key; none without a strip.
  const BottomPack* strip = bottomPackContainer ? bottomPackContainer->UpdateBottomPacks(false) : nullptr;
  const IAPProduct* product = strip ? IAPManager::FindProduct(strip->InAppId) : nullptr;
  appEventPopupType = !strip                         ? PopupTypeForIAPAppEvent::None
                      : strip->IsImmediatelyPurchase ? PopupTypeForIAPAppEvent::HasInAppPurchase
                                                     : PopupTypeForIAPAppEvent::HasMoveStore;
  productId = product ? product->marketProductKey() : std::string();
  imageNameHash = strip ? strip->imageNameHash : std::string();
}

void PopupGameContinue::OnPopupTransitionEvent(PopupTransitionEvent transitionEvent, E_Popup ePopup) {
  // A confirmation also leaves after purchases that did not continue the level, such as coins from
  // the shop. The flag keeps the offer open for those.
  if (closeReserve && ePopup == E_Popup::PopupShopPurchaseOK && transitionEvent == PopupTransitionEvent::PreExit)
    ClosePopupGameStart();
}

// Calls the base close by name to get past the override, which would take this for a refusal and
// show the warning or give the level up.
void PopupGameContinue::ClosePopupGameStart() {
  Popup::OnPopupClose();
  Unsubscribe();
}

// Both ways of closing come through here. A pooled popup left subscribed would go on reacting to
// purchases made elsewhere.
void PopupGameContinue::Unsubscribe() {
  PopupManager::OnPopupTransitionEvent().Unsubscribe(this, &PopupGameContinue::OnPopupTransitionEvent);
  IAPManager::OnPurchaseSuccess().Unsubscribe(this, &PopupGameContinue::OnPurchaseSuccess);
}

void PopupGameContinue::OnPopupClose() {
  // Returning without the base close keeps the popup open and subscribed, so the player can still
  // continue from the warning.
  if (step == 0) {
    step = 1;
    SetActive(continueRewards, false);
    TweenBg();
    ReSettingPopup();
    Audio::PlaySound("level_continue_lost_warning");
    return;
  }
  Popup::OnPopupClose();
  PopupEnd();
  Unsubscribe();
}

void PopupGameContinue::TweenBg() {
  SetActive(pnBg, true);
  for (size_t i = 0; i < objWinningBest.size(); ++i) SetActive(objWinningBest[i], i == 0);
  if (pnBg) Tweens::PunchScale(*pnBg, Vec3(kBgPunch, kBgPunch, kBgPunch), kBgPunchSeconds);
}

void PopupGameContinue::ReSettingPopup() {
  SetActive(loseObjectsNode, true);
  SetActive(btnGiveUp, true);
  using TalentState = PlayerEvent::TalentShowEventData::State;
  const TalentState talent = PlayerDataManager::GetTalentShowState();
  // In either of these talent show states the win badge is not shown among the losses.
  const bool talentHoldsStreak = talent == TalentState::RewardAble || talent == TalentState::Continue;
  const bool showsWin = !talentHoldsStreak && PlayerDataManager::IsCheckWin();
  SetActive(objWinningIcon, showsWin);
  if (showsWin) SetWinBadge(PlayerDataManager::state->winningStreakValue);
  SetActive(objBalloon, false);
  if (IsBalloonAtStake()) SetBalloonIcon();

  const int giftStep = FerrowIngameManager::gameEndInfo->lastPumbleGiftStep;
  const bool isUnlimited = PlayerDataManager::RemainUnlimitedLifeSecond() > 0;
  // A win streak is at stake only while a life is, too.
  const bool hasStakes = giftStep != 0 || collectCnt != 0 || (!isUnlimited && PlayerDataManager::CheckWinCnt() != 0);
  // With unlimited lives, a streak of 4 and no gift or pieces, hasStakes is false; with limited
  // lives the same streak makes it true.
  const Warning warning = WarningFor(isUnlimited, hasStakes);
  if (localization) localization->SetTerm(warning.description);
  SetActive(pnHeart, warning.showsHeart);
  SetActive(panelHeartLose, warning.showsLifeLost);
  SetActive(panelHeartUnLimited, !warning.showsLifeLost);
  SetPumble(warning.showsStakes ? giftStep : 0);
  SetCollect(warning.showsStakes ? collectCnt : 0);
}

// The streak itself is the badge index, capped at 2: a streak of 1 lights the second badge, and 2
// and 6 both light the third.
void PopupGameContinue::SetWinBadge(int streak) {
  const size_t shown = static_cast<size_t>(std::clamp(streak, 0, 2));
  for (size_t i = 0; i < objWinBadge.size(); ++i) SetActive(objWinBadge[i], i == shown);
}

// The null checks come ahead of the calls that need them. The last test compares with the largest
// goal: for goals of 10, 30 and 60, a mission_value of 45 gives true and 60 gives false. A cycle
// without goals has a largest of 0, so a value of 0 or more gives false.
bool PopupGameContinue::IsBalloonAtStake() {
  const SpecDataManager* spec = SpecDataManager::Find();
  if (!spec || spec->GetBalloonCollectionCurrentGainCount() <= 0) return false;
  if (OptionDataManager::Default_BalloonCollection_On() == 0) return false;
  if (PlayerDataManager::Level() < OptionDataManager::Default_BalloonCollectStartLevel()) return false;
  if (const IRVManager* net = IRVManager::Find(); !net || net->CurrentNetStatus() == NetStatus::Offline) return false;
  if (!PlayerDataManager::state->userData) return false;
  const std::shared_ptr<UserBalloonCollectData> cycle = PlayerDataManager::GetCurrentUserBalloonCollectData();
  if (!cycle || CollectEventCycle::IsOver(*cycle) || CollectEventCycle::IsRewardAll(*cycle)) return false;
  const std::vector<SpecCollection> steps = spec->GetBalloonCollectionSpecs(cycle->collect_balloon_id);
  int largest = 0;
  for (const SpecCollection& goal : steps) largest = std::max(largest, goal.goal_value);
  return cycle->mission_value < largest;
}

void PopupGameContinue::SetBalloonIcon() { SetActive(objBalloon, true); }

void PopupGameContinue::SetPumble(int giftStep) {
  LossStakes::ShowGiftStep(pnPumbleGift, imgPumble, sprPumble, giftStep);
}

void PopupGameContinue::SetCollect(int count) { LossStakes::ShowCollected(imgBlock, imgBlockIcon, txtBlockCnt, count); }

// Resets the streak and spends the life before the retry offer opens, and sends the end last;
// nothing here waits for the reply.
void PopupGameContinue::PopupEnd() {
  if (anim) anim->SetTrigger("Disappear");
  *FerrowIngameManager::startRute = StartLevelRute::Main;
  Audio::PlaySound("level_failed");

  // Cleared here and not at the warning, so a player who continues from the warning keeps the
  // streak.
  PlayerDataManager::state->winningStreakValue = 0;
  PlayerDataManager::ClearNeedLifeReduceOnStart();
  PlayerDataManager::ConsumeLife(1, ConsumeBy::LevelPlay, PlayerDataManager::kNow, "Fail", "");

  // The retry offer's close quits the level.
  PopupGameStart::OpenRetry(
      [] { SceneControlManager::Instance().LoadSceneAsync(E_SCENE::Lobby, LoadingType::Fade_Default); });
  // A give-up is reported as a second end of the same play, as the server expects of it.
  if (FerrowIngameManager* game = FerrowIngameManager::Find())
    game->SendGameEnd([](ResponsePacket_GameEnd reply) { OnSuccess(reply); }, nullptr, false);
}

// Static, and called from a callback that captures nothing, so a reply that arrives after the
// popup has closed touches no popup.
void PopupGameContinue::OnSuccess(const ResponsePacket_GameEnd& data) { FerrowIngameManager::OnLossReply(data); }

// With the key gone, ShowsRewardAdButton reads 0 and may offer the ad again. The flush writes the
// removal out at once.
void PopupGameContinue::ClearSavedPrefs() {
  Preferences::DeleteKey(USE_REWARD_CONTINUE_THIS_LEVEL);
  Preferences::Flush();
}
