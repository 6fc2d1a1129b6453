#include "Ferrow/common/utils/GameUtils.h"
#include "Ferrow/common/utils/ServerTime.h"
#include "Ferrow/data/net/NetworkRequest.h"
#include "Ferrow/data/options/OptionDataManager.h"
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/data/spec/SpecDataManager.h"
#include "Ferrow/events/AttendanceCalendar.h"
#include "Ferrow/events/ButtonLeague.h"
#include "Ferrow/events/PopupLeagueEnter.h"
#include "Ferrow/events/PopupLeagueRank.h"
#include "Ferrow/level/ButtonPlay.h"
#include "Ferrow/level/FerrowIngameManager.h"
#include "Ferrow/lobby/UIManagerLobby.h"

#include "Ferrow/events/PopupWinningRank.h"
#include "Ferrow/lobby/reward/PopupItemReward.h"
#include "Ferrow/lobby/widgets/ImageByLeague.h"
#include "Ferrow/services/analytics/AppEventManager.h"
#include "Ferrow/shop/BundleInfoManager.h"
#include "Ferrow/shop/PopupIAPBundle.h"
#include "Ferrow/shop/PopupShop.h"
#include "Larchway.Module.Template/popup/PopupManager.h"
#include "Larchway.Module.Template/review/AppReviewManager.h"
#include "Larchway.Module.Template/scene/SceneControlManager.h"
#include "Platform/core/Event.h"
#include "Platform/core/Localization.h"
#include "Platform/core/Routine.h"
#include "Platform/core/Time.h"
#include "Platform/scene/Node.h"
#include "Platform/storage/Preferences.h"

// The chain of popups that ends every lobby start-up: what waits for the player is handed out and what is new is
// introduced. Each link opens at most one popup and passes the next link as its closing action, or as the end of its
// rewards' flight; a link with nothing to show calls the next at once. Several links end the chain.

namespace {

constexpr std::string_view kRatePopupShownKey = "RatePopup_IsShown";
constexpr std::string_view kCookiePopupKey = "Popup_PumbleCookie";
constexpr std::string_view kWinningPopupKey = "Popup_Winning";
constexpr std::string_view kWinningRankPopupKey = "Popup_Winning_Rank";
constexpr std::string_view kBalloonPopupKey = "Popup_BalloonCollect";
/// Unlimited lives of the push-permission and talent-show gifts, in seconds.
constexpr int kGiftLifeSeconds = 1800;
/// The league button asks for the ended season's result every frame; a server that fails is asked again only after
/// this long.
constexpr double kLeagueResultRetrySeconds = 30;

/// Gives one gift of a support notice or of a comeback. False for a kind that the game keeps no count of (a pass, a
/// tiara, an unknown number): such a row is neither shown nor flown, as nothing would land.
bool GiveGift(const SpecReward& gift, EarnedBy earnedBy, const std::string& at, const std::string& detail) {
  const ItemType type = gift.Item();
  const auto id = static_cast<int>(type);
  switch (type) {
    case ItemType::Star: PlayerDataManager::GainStar(gift.reward_count, earnedBy); return true;
    // Lives given by hand come whole, over the usual number too.
    case ItemType::Life: PlayerDataManager::GainLife(gift.reward_count, true, earnedBy, at, detail); return true;
    case ItemType::Coin:
    case ItemType::photo_album_ticket:
    case ItemType::event_ticket_spring_2023: break;
    default:
      if (id < static_cast<int>(ItemType::PreBoosterHBomb) ||
          id > static_cast<int>(ItemType::PreBoosterRainbowUnlimitedSec))
        return false;
  }
  PlayerDataManager::GetSaveItem(type, gift.reward_count, earnedBy, at, detail);
  return true;
}

bool IsTalentPending() {
  const auto state = PlayerDataManager::GetTalentShowState();
  using State = PlayerEvent::TalentShowEventData::State;
  return state == State::RewardAble || state == State::Continue;
}

}  // namespace

Action UIManagerLobby::Link(void (UIManagerLobby::*next)()) {
  return [self = Ref<UIManagerLobby>(this), next] {
    if (self) ((*self).*next)();
  };
}

void UIManagerLobby::EndEntryChain() {
  isEntryChainEnded = true;
  onEntryChainEnd.Raise();
}

void UIManagerLobby::InitNotification() {
  PlayerDataManager::State& player = *PlayerDataManager::state;
  if (player.isShowNotification) {
    player.isShowNotification = false;
    GetInfinitiHeart(Link(&UIManagerLobby::CheckCSItem), EarnedBy::Notification);
    return;
  }
  CheckCSItem();
}

void UIManagerLobby::CheckCSItem() {
  const auto& notices = PlayerDataManager::state->noticesList;
  if (notices.empty()) {
    OpenComebackPopup();
    return;
  }
  std::vector<int> unread;
  for (const RequestPacket_Notice& notice : notices)
    if (notice.is_read == 0) unread.push_back(notice.id);
  // Offline, without a token, or refused, nothing is granted and the notices wait for the next lobby; the chain ends
  // here for this one.
  NetworkRequest::RequestNoticeGetItem(Link(&UIManagerLobby::OnSuccessCSItem), Link(&UIManagerLobby::EndEntryChain),
                                       std::move(unread));
}

void UIManagerLobby::OnSuccessCSItem() {
  std::vector<SpecReward> gifts;
  const auto add = [&gifts](ItemType item, int count) {
    SpecReward row;
    row.item_id = static_cast<int>(item);
    row.reward_count = count;
    gifts.push_back(row);
  };
  bool hasMessage = false;
  for (const RequestPacket_Notice& notice : PlayerDataManager::state->noticesList) {
    if (notice.is_read != 0) continue;
    hasMessage = hasMessage || !notice.message.empty();
    // A box stands for the rows of the reward group that its count names.
    if (static_cast<ItemType>(notice.item_id) == ItemType::RewardBox) {
      for (const SpecReward& row : SpecDataManager::Instance().GetRewardDataList(notice.item_count))
        gifts.push_back(row);
    } else if (notice.item_id != 0) {
      add(static_cast<ItemType>(notice.item_id), notice.item_count);
    }
  }
  std::erase_if(gifts, [](const SpecReward& gift) { return !GiveGift(gift, EarnedBy::CS, "CS", "CS"); });
  // A message without a gift still shows, in the popup without items.
  if (gifts.empty() && !hasMessage) {
    PlayerDataManager::state->noticesList.clear();
    OpenComebackPopup();
    return;
  }
  // The server has them as read already: the save must hold them before anything else can go wrong.
  PlayerDataManager::SaveUserData(true);
  OpenGiftBox(E_Popup::PopupItemReward, std::move(gifts), EarnedBy::CS, true, Link(&UIManagerLobby::OpenComebackPopup));
  PlayerDataManager::state->noticesList.clear();
}

void UIManagerLobby::OpenGiftBox(E_Popup kind, std::vector<SpecReward> rewards, EarnedBy earnedBy, bool isCS,
                                 Action onRewardComplete) {
  auto* popup = dynamic_cast<PopupItemReward*>(PopupManager::Instance().Open(kind));
  if (!popup) {
    if (onRewardComplete) onRewardComplete();
    return;
  }
  // Without rewards there is no box to open: the popup shows only its text.
  Node* box = rewards.empty() ? nullptr : popup->CreateLandingBox(rewards.front().grade);
  // Granted already: the box only shows them and sends them home.
  popup->Init(box, {}, std::move(onRewardComplete), std::move(rewards), earnedBy, false, true, false, false, false,
              false, false, isCS);
}

void UIManagerLobby::OpenComebackPopup() {
  auto& comeback = PlayerDataManager::state->ComebackReward;
  if (!comeback || comeback->id == 0 || comeback->Rewards().empty()) {
    // A record without rewards stays pending: it is not paid, and not lost.
    OpenAttendancePopup();
    return;
  }
  const ResponsePacket_Login::ComebackReward claimed = *comeback;
  std::vector<SpecReward> rewards = claimed.Rewards();
  const std::string detail = std::to_string(claimed.id);
  std::erase_if(rewards, [&detail](const SpecReward& reward) {
    return !GiveGift(reward, EarnedBy::Comeback, "RewardByComeback", detail);
  });
  comeback.reset();
  // The server is told they were taken: the save must hold them first.
  PlayerDataManager::SaveUserData(true);
  NetworkRequest::RequestComebackRewardReceived(nullptr, nullptr, claimed.id,
                                                Modules::GameUtils::ConvertToTimestamp(ServerTime::GetServerTime()),
                                                claimed.reward_group_id);
  if (rewards.empty()) {
    OpenAttendancePopup();
    return;
  }
  OpenGiftBox(E_Popup::PopupComebackReward, std::move(rewards), EarnedBy::Comeback, false,
              Link(&UIManagerLobby::OpenAttendancePopup));
}

namespace {

/// Opens the spring calendar when it has a day to pay; its rewards fly home as it closes, then `next` runs.
bool OpenSpringCalendar(UIManagerLobby& lobby, Action next) {
  PopupDailyEvent_20230302* spring = nullptr;
  if (!PopupDailyEvent_20230302::PopupOpen(spring)) return false;
  spring->closeCallback = [self = Ref<UIManagerLobby>(&lobby), next](std::vector<SpecReward> rewards) {
    if (!self) return;
    // Put away without a claim, it has nothing to fly home.
    if (rewards.empty()) return next();
    self->CreateRewardItem(std::move(rewards), next);
  };
  return true;
}

}  // namespace

void UIManagerLobby::OpenAttendancePopup() {
  PopupDailyEvent* calendar = nullptr;
  if (PopupDailyEvent::PopupOpen(calendar)) {
    // The calendar has granted what it stamped; the rewards fly home before the chain goes on, to the spring
    // calendar when it too has a day to pay (a player who comes every day would never see it otherwise).
    calendar->closeCallback = [self = Ref<UIManagerLobby>(this)](std::vector<SpecReward> rewards) {
      if (!self) return;
      const Action next = [self] {
        if (self && !OpenSpringCalendar(*self, self->Link(&UIManagerLobby::OpenBundlePopup))) self->OpenBundlePopup();
      };
      // Put away without a claim, it has nothing to fly home.
      if (rewards.empty()) return next();
      self->CreateRewardItem(std::move(rewards), next);
    };
    return;
  }
  OpenEventAttendancePopup();
}

void UIManagerLobby::OpenEventAttendancePopup() {
  if (OpenSpringCalendar(*this, Link(&UIManagerLobby::OpenBundlePopup))) return;
  const std::optional<SpecAttendanceReward> attendance = SpecDataManager::Instance().GetCurrentAttendanceData();
  if (attendance && *isGetStar && PlayerDataManager::Level() > attendance->min_level &&
      Preferences::GetInt(kRatePopupShownKey) == 0) {
    Preferences::SetInt(kRatePopupShownKey, 1);
    AppReviewManager::GoToReview_API(Link(&UIManagerLobby::OpenBundlePopup));
    return;
  }
  OpenBundlePopup();
}

void UIManagerLobby::OpenBundlePopup() {
  // The welcome offer, else the weekend offer; either goes on to the league start when it closes.
  BundleInfoManager& bundles = BundleInfoManager::Instance();
  BundleInfoBase* due = nullptr;
  if (auto* welcome = bundles.GetBundleInfo<WelcomeBundleInfo>(); welcome && welcome->NeedToShowBundlePopup())
    due = welcome;
  else if (auto* weekend = bundles.GetBundleInfo<WeekendBundleInfo>(); weekend && weekend->NeedToShowBundlePopup())
    due = weekend;
  const Action next = Link(&UIManagerLobby::OpenLeagueSeasonPopup);
  if (auto* offer =
          due ? dynamic_cast<PopupIAPBundle*>(due->ShowPopup([next](std::optional<bool>) { next(); })) : nullptr) {
    offer->SendCustomPopupOpenEvent(true);
    return;
  }
  OpenLeagueSeasonPopup();
}

void UIManagerLobby::OpenLeagueSeasonPopup() {
  if (PlayerDataManager::IsLeagueEnterable() && !PlayerDataManager::IsLeagueEnter() &&
      !PlayerDataManager::state->isLeagueEnteredOnLogin) {
    // The chain ends here: the invitation's closing presses the league button.
    const Ref<UIManagerLobby> self = this;
    OpenLeagueStart("Popup_League_Start_Desc3", [self] {
      if (self && self->btnLeague) self->btnLeague->OnClick();
    });
    EndEntryChain();
    return;
  }
  OpenPumbleCookiePopup();
}

void UIManagerLobby::OpenLeagueStart(const char* term, Action then) {
  auto* popup = PopupManager::Instance().Open<PopupLeagueStart>(E_Popup::PopupLeagueStart, std::move(then));
  if (popup) popup->SetNoticeDesc(Localization::Get(term));
}

void UIManagerLobby::OpenPumbleCookiePopup() {
  if (OptionDataManager::Default_PumblesCookie_On() != 0 &&
      SpecDataManager::Instance().GetCurrentRunningPumbleCookieEventSpec() &&
      PlayerDataManager::Level() >= OptionDataManager::PumbleCookieStartLevel() &&
      Preferences::GetInt(kCookiePopupKey) == 0) {
    if (PopupManager::Instance().Open(E_Popup::PopupPumbleCookie, Link(&UIManagerLobby::OpenWinningPopup))) {
      Preferences::SetInt(kCookiePopupKey, 1);
      return;
    }
  }
  OpenWinningPopup();
}

void UIManagerLobby::OpenWinningPopup() {
  if (!PlayerDataManager::state->IsOpenWinning || IsTalentPending()) {
    OpenBalloonCollectPopup();
    return;
  }
  if (PlayerDataManager::Level() < OptionDataManager::Default_Winning_Start_Level() ||
      Preferences::GetInt(kWinningPopupKey) != 0) {
    OpenWinningPopupRank();
    return;
  }
  // The introduction ends the chain.
  PopupManager::Instance().Open(E_Popup::PopupWinningStart);
  Preferences::SetInt(kWinningPopupKey, 1);
  EndEntryChain();
}

void UIManagerLobby::OpenWinningPopupRank() {
  const auto& winning = PlayerDataManager::state->winningEventData;
  if (PlayerDataManager::Level() >= OptionDataManager::Default_Winning_Start_Level() &&
      Preferences::GetInt(kWinningRankPopupKey) == 0 && winning && winning->user_win_streak &&
      winning->user_win_streak->best_win_streak == 1) {
    ShowWinningRankContinueOpen();
    Preferences::SetInt(kWinningRankPopupKey, 1);
    EndEntryChain();
    return;
  }
  OpenBalloonCollectPopup();
}

void UIManagerLobby::OpenBalloonCollectPopup() {
  if (OptionDataManager::Default_BalloonCollection_On() != 0 &&
      SpecDataManager::Instance().GetCurrentRunningBalloonEventSpec() &&
      PlayerDataManager::Level() >= OptionDataManager::Default_BalloonCollectStartLevel() &&
      Preferences::GetInt(kBalloonPopupKey) == 0) {
    if (PopupManager::Instance().Open(E_Popup::PopupBalloonCollect)) Preferences::SetInt(kBalloonPopupKey, 1);
  }
  EndEntryChain();
}

void UIManagerLobby::ShowWinningRankContinueOpen() {
  const auto& winning = PlayerDataManager::state->winningEventData;
  if (!winning || !winning->user_win_streak) return;
  Popup* loading = PopupManager::Instance().Open(E_Popup::PopupLoading_1);
  const Lease<Popup> shown = loading;
  const auto closeLoading = [shown] {
    if (!shown) return;
    PopupManager& popups = PopupManager::Instance();
    if (popups.GetCurrentPopup() == shown.Get())
      popups.Close();
    else
      popups.Remove(*shown);
  };
  // The request is not sent at all without a verified network; its loading popup must not stay.
  if (!NetworkRequest::IsNetVerified()) {
    closeLoading();
    return;
  }
  const UserWinStreak& streak = *winning->user_win_streak;
  NetworkRequest::RequestWinningRanking(
      streak.year, streak.week_number, streak.win_streak_id,
      [closeLoading](WinStreakResultResponse reply) {
        closeLoading();
        auto& state = *PlayerDataManager::state;
        state.winRankingList.clear();
        if (reply.winStreakRankingInfo) {
          state.winRankingList = reply.winStreakRankingInfo->group_ranking_list;
          if (state.winningEventData) {
            state.winningEventData->expire_timestamp = reply.winStreakRankingInfo->expire_timestamp;
            state.winningEventData->my_group_ranking = reply.winStreakRankingInfo->my_group_ranking;
          }
        }
        if (auto* popup = PopupManager::Instance().Open<PopupWinningRank>(E_Popup::PopupWinningRank))
          popup->Init(state.winRankingList, false);
      },
      closeLoading);
}

void UIManagerLobby::GetInfinitiHeart(Action complete, EarnedBy earnedBy) {
  SpecReward reward;
  reward.item_id = static_cast<int>(ItemType::LifeUnlimitedSec);
  reward.reward_count = kGiftLifeSeconds;
  // The grant is booked as a notice's gift whatever the popup says it came from, as the talent show books its first
  // lives; the popup, granted already, only shows them.
  PlayerDataManager::GetSaveItem(ItemType::LifeUnlimitedSec, kGiftLifeSeconds, EarnedBy::Notification, "RewardByTalent",
                                 "0");
  const Ref<UIManagerLobby> self = this;
  SetRewardPopup(
      nullptr,
      [self] {
        if (self && self->endHeartAction) self->endHeartAction();
      },
      std::move(complete), {reward}, earnedBy, true, true, false, true, true, false, false, nullptr);
}

void UIManagerLobby::GetNotification() {
  PopupManager& popups = PopupManager::Instance();
  while (popups.IsOpendedPopup()) popups.Close();
  PlayerDataManager::state->isShowNotification = false;
  GetInfinitiHeart({}, EarnedBy::Notification);
}

PopupItemReward* UIManagerLobby::SetRewardPopup(Node* rewardBox, Action onCloseAction, Action onRewardCompleteAction,
                                                std::vector<SpecReward> data, EarnedBy earnedBy, bool isCollect,
                                                bool isGetItemLobby, bool isSave, bool isMutiReward, bool isTalent,
                                                bool isActive, bool isCS, Node* trEndPos) {
  auto* popup = PopupManager::Instance().Open<PopupItemReward>(E_Popup::PopupItemReward);
  if (!popup) {
    if (onCloseAction) onCloseAction();
    if (onRewardCompleteAction) onRewardCompleteAction();
    return nullptr;
  }
  popup->Init(rewardBox, std::move(onCloseAction), std::move(onRewardCompleteAction), std::move(data), earnedBy,
              isCollect, isGetItemLobby, isSave, isMutiReward, isTalent, false, isActive, isCS, trEndPos);
  return popup;
}

void UIManagerLobby::EpisodeClearOpenPopup() {
  // The episode-clear offer comes first; its closing refreshes the shop page and the banners before the league start.
  EpisodeClearBundleInfo* offer = BundleInfoManager::Instance().GetBundleInfo<EpisodeClearBundleInfo>();
  if (offer && offer->NeedToShowBundlePopup()) {
    const Ref<UIManagerLobby> self = this;
    Popup* popup = offer->ShowPopup([self](std::optional<bool>) {
      if (!self) return;
      if (self->mnShop) self->mnShop->Init(false, 0);
      self->InitBundleBanner();
      self->OpenLeagueStartAfterEpisodeClear();
    });
    if (auto* bundle = dynamic_cast<PopupIAPBundle*>(popup)) {
      bundle->SendCustomPopupOpenEvent(true);
      return;
    }
  }
  OpenLeagueStartAfterEpisodeClear();
}

void UIManagerLobby::OpenLeagueStartAfterEpisodeClear() {
  if (PlayerDataManager::IsLeagueEnterable() && !PlayerDataManager::IsLeagueEnter()) {
    const Ref<UIManagerLobby> self = this;
    OpenLeagueStart("Popup_League_Start_Desc3", [self] {
      if (self && self->btnLeague) self->btnLeague->OnClick();
    });
  }
}

void UIManagerLobby::CheckAnyLeagueReward() {
  auto& ranked = *PlayerDataManager::rankedEvents;
  if (ranked.leagueEventData && ranked.leagueEventData->IsOver() && !ranked.RewardAbleLeagueEventData)
    ranked.RewardAbleLeagueEventData = std::make_shared<PlayerEvent::LeagueRewardAbleData>(*ranked.leagueEventData);
  const std::shared_ptr<PlayerEvent::LeagueRewardAbleData> data = ranked.RewardAbleLeagueEventData;
  if (!data || data->league_id == 0) return;
  // One result at a time: a check while one waits to show, or while its list is being fetched, adds nothing.
  if (isLeagueResultPending) return;
  if (data->rankList) {
    isLeagueResultPending = true;
    StartRoutine(ShowLeagueRewardPopup(*data->rankList));
    return;
  }
  if (!NetworkRequest::IsOnlineWithToken() || Platform::Time::RealNow() < leagueResultRetryAt) return;
  isLeagueResultPending = true;
  const Ref<UIManagerLobby> self = this;
  NetworkRequest::RequestGetLeagueRewardUserList(
      data->league_id, data->group_id,
      [self](ResponsePacket_GetLeagueRewardUserList reply) {
        if (!self) return;
        // No rows: the server has not ended the season yet (the device reads its end an hour early across a
        // daylight change). That is no result to show or claim; it is asked for again after the wait.
        if (!reply.ranking_list || reply.ranking_list->empty()) {
          self->isLeagueResultPending = false;
          self->leagueResultRetryAt = Platform::Time::RealNow() + kLeagueResultRetrySeconds;
          return;
        }
        self->StartRoutine(self->ShowLeagueRewardPopup(std::move(*reply.ranking_list)));
      },
      [self] {
        if (!self) return;
        self->isLeagueResultPending = false;
        self->leagueResultRetryAt = Platform::Time::RealNow() + kLeagueResultRetrySeconds;
      });
}

Routine UIManagerLobby::ShowLeagueRewardPopup(std::vector<RankInfo> rankList) {
  // The result comes once the lobby's chains are over: between two of their popups, while rewards fly, nothing is
  // open, and the next link would open over it.
  co_await Until([this] {
    const SceneControlManager* scenes = SceneControlManager::Find();
    const PopupManager* popups = PopupManager::Find();
    return isEntryChainEnded && scenes && scenes->currentSceneType == E_SCENE::Lobby &&
           (!popups || !popups->IsOpendedPopup());
  });
  // The check is held until the result closes; its closing looks again, and finds nothing once it was claimed.
  const Ref<UIManagerLobby> self = this;
  auto* popup = PopupManager::Instance().Open<PopupLeagueRank>(E_Popup::PopupLeagueRank, [self] {
    if (!self) return;
    self->isLeagueResultPending = false;
    self->CheckAnyLeagueReward();
    self->SetBuildBtn();
    if (self->buttonPlay) self->buttonPlay->Refresh();
    self->RefreshLeagueImages();
  });
  if (!popup) {
    isLeagueResultPending = false;
    co_return;
  }
  popup->Init(std::move(rankList));
}

void UIManagerLobby::RefreshLeagueImages() {
  for (const Ref<ImageByLeague>& image : leagueImageList)
    if (image) image->Refresh();
}

void UIManagerLobby::ShowWarmBundle() {
  if (auto* popup = dynamic_cast<PopupIAPBundle*>(PopupManager::Instance().Open(E_Popup::IAP_WarmWelcomeBundle)))
    popup->SendCustomPopupOpenEvent(false);
}
