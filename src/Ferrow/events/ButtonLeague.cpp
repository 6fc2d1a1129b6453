/*
 * Drives the lobby's league button between hidden, invitation and rank looks. After login it asks
 * the server for the season, and the reply replaces the shared league data in
 * `PlayerDataManager::rankedEvents`, from which `Refresh` draws the rank and the pulse. `Update`
 * runs the countdown while the rank look is on and hands an ended season to the lobby. A tap opens
 * the entry popup or fetches the ranking behind a loading popup; the rank that comes back goes
 * into the same shared data, so the button shows it at its next refresh.
 */
#include "Ferrow/events/ButtonLeague.h"

#include "Ferrow/common/utils/GameUtils.h"
#include "Ferrow/data/net/NetworkRequest.h"
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/events/MNTimer.h"
#include "Ferrow/events/PlayerEvent.h"
#include "Ferrow/events/PopupLeagueEnter.h"
#include "Ferrow/events/PopupLeagueRank.h"
#include "Ferrow/guild/GuildIdManager.h"
#include "Ferrow/guild/GuildManager.h"
#include "Ferrow/level/ButtonPlay.h"
#include "Ferrow/lobby/UIManagerLobby.h"
#include "Larchway.Module.Template/popup/PopupManager.h"
#include "Larchway.Module.Template/scene/SceneControlManager.h"
#include "Platform/animation/Tweens.h"
#include "Platform/core/Localization.h"
#include "Platform/core/Text.h"
#include "Platform/scene/ComponentRegistry.h"
#include "Platform/ui/Label.h"

REGISTER_COMPONENT(ButtonLeague);

namespace {

constexpr float kToastY = 120;
constexpr float kEnlargedScale = 1.1f;
constexpr float kPulseSeconds = 0.6f;

void Show(const Ref<Node>& node, bool isShown) {
  if (node) node->SetActive(isShown);
}

/// Closes the loading popup wherever it lies in the stack.
void CloseLoading(const Lease<Popup>& loading) {
  if (!loading) return;
  PopupManager& popups = PopupManager::Instance();
  // `Close` names no popup, so it serves when the loading popup is the current one; with another
  // popup on top, the loading one is removed by reference and the other stays open.
  if (popups.GetCurrentPopup() == loading.Get())
    popups.Close();
  else
    popups.Remove(*loading);
}

}  // namespace

void ButtonLeague::Start() {
  PlayerDataManager::AddEvent(PlayerDataManager::EventType::LevelChanged, this, &ButtonLeague::Refresh);
  // `OnDestroy` unsubscribes by this flag, so a button destroyed before its `Start` does not
  // remove a handler it never added.
  isSubscribed = true;
  const SceneControlManager* scenes = SceneControlManager::Find();
  const bool fromStart =
      scenes && (scenes->oldSceneType == E_SCENE::FirstLoadScene || scenes->oldSceneType == E_SCENE::NewIntro);
  // Coming from the first load or the intro with a league entered on login, the look is drawn at
  // once instead of waiting for the reply.
  if (fromStart && PlayerDataManager::state->isLeagueEnteredOnLogin) Refresh();
  StartRoutine(FetchLeagueInfo());
}

void ButtonLeague::OnDestroy() {
  if (isSubscribed)
    PlayerDataManager::RemoveEvent(PlayerDataManager::EventType::LevelChanged, this, &ButtonLeague::Refresh);
}

Routine ButtonLeague::FetchLeagueInfo() {
  // The league checks below read state that the login fills, so nothing is asked before it
  // succeeds. The lobby's reward check stands ahead of the entry test, so it also runs for a
  // player who is in no current season.
  co_await Until([] { return PlayerDataManager::state->isLoginSuccess; });
  // The login may bring an ended season's group that waits for its claim.
  if (UIManagerLobby* lobby = UIManagerLobby::Find()) lobby->CheckAnyLeagueReward();
  if (!PlayerDataManager::IsLeagueEnter() && !PlayerDataManager::state->isLeagueEnteredOnLogin) co_return;
  if (!NetworkRequest::IsOnlineWithToken()) co_return;
  // The reply may come after the lobby has gone; the reference is tested before each use.
  const Ref<ButtonLeague> self = this;
  NetworkRequest::RequestGetLeagueInfo(
      [self](ResponsePacket_GetLeagueInfo reply) {
        if (self) self->OnSuccessGetLeagueInfo(reply);
      },
      [self] {
        // Called for its toast alone; the result is dropped, and nothing shows if the network and
        // token are there by then.
        if (self) self->IsNetworkVerified();
      });
}

// Both flags are needed: when `Refresh` hides the whole button it returns early and leaves
// `objRank` as it was, possibly still active.
bool ButtonLeague::IsRankLook() const { return objRank && objRank->IsActiveSelf() && GetNode().IsActiveSelf(); }

void ButtonLeague::Update() {
  // An ended season whose final ranking has not come yet is asked for again; the lobby's check waits between tries.
  if (const auto& result = PlayerDataManager::rankedEvents->RewardAbleLeagueEventData; result && !result->rankList)
    if (UIManagerLobby* lobby = UIManagerLobby::Find()) lobby->CheckAnyLeagueReward();
  if (!IsRankLook()) return;
  const double left = MNTimer::GetLeagueTimer();
  // The clamp and the cast affect the text alone: 0.4 seconds left is written as 0 but still
  // counts as running on the next line, while -3 is written as 0 and goes on to end the season.
  if (txtTime) Modules::GameUtils::SetLocalizedTimeFormat(*txtTime, static_cast<std::int64_t>(std::max(left, 0.0)));
  if (left > 0) return;
  if (UIManagerLobby* lobby = UIManagerLobby::Find()) {
    lobby->CheckAnyLeagueReward();
    lobby->SetBuildBtn();
  }
  Refresh();
}

void ButtonLeague::Refresh() {
  if (UIManagerLobby* lobby = UIManagerLobby::Find()) lobby->RefreshLeagueImages();
  // The episode look is the starting point for each refresh; the league background comes on
  // further down, once the player is known to be in the season.
  Show(bgLeague, false);
  Show(bgEpisode, true);
  Show(episodeBone, true);
  if (!PlayerDataManager::IsLeagueEnterable()) {
    GetNode().SetActive(false);
    return;
  }
  GetNode().SetActive(true);
  if (!PlayerDataManager::IsLeagueEnter()) {
    Show(objEnter, true);
    Show(objRank, false);
    Show(bgEpisode, true);
    return;
  }
  Show(objEnter, false);
  Show(objRank, true);
  Show(bgLeague, true);
  Show(bgEpisode, false);
  const auto& league = PlayerDataManager::rankedEvents->leagueEventData;
  if (bgLeague) {
    // `Refresh` runs many times on the same node, so the earlier tween is rewound before the scale
    // is set anew.
    Tweens::Rewind(*bgLeague);
    // With no tiaras, or no league data, the background pulses between 1 and 1.1 without end; from
    // the first tiara on it stands still at 1.1.
    if (!league || league->tiara <= 0) {
      bgLeague->SetLocalScale(Vec3(1));
      Tweens::Scale(*bgLeague, kEnlargedScale, kPulseSeconds).Loops(-1, LoopType::Yoyo);
    } else {
      bgLeague->SetLocalScale(Vec3(kEnlargedScale, kEnlargedScale, 1));
    }
  }
  if (txtRank)
    txtRank->SetText(Text::Format("{0} {1}", Localization::Get("League_Lobby_Button_Rank"), league ? league->rank : 0));
  if (txtTime)
    Modules::GameUtils::SetLocalizedTimeFormat(*txtTime,
                                               static_cast<std::int64_t>(std::max(MNTimer::GetLeagueTimer(), 0.0)));
}

void ButtonLeague::UpdateLeagueInfo(const ResponsePacket_GetLeagueInfo& reply) {
  if (!reply.league_info || !reply.user_league) return;
  const auto& info = *reply.league_info;
  const auto& user = *reply.user_league;
  // A new object takes the old one's place, so the rank stored by an earlier ranking request gives
  // way to the reply's `my_ranking`.
  PlayerDataManager::rankedEvents->leagueEventData =
      std::make_shared<PlayerEvent::LeagueEventData>(info.id, user.group_id, info.random_seed, user.level, user.tiara,
                                                     reply.my_ranking, info.start_datetime, info.end_datetime);
  // The server's level fills in a level of 1 or lower and never overwrites a higher one: with 1
  // held and 3 in the reply it becomes 3, with 4 held it stays 4.
  if (PlayerDataManager::LeagueLevel() <= 1) PlayerDataManager::SetLeagueLevel(user.level);
}

void ButtonLeague::OnSuccessGetLeagueInfo(const ResponsePacket_GetLeagueInfo& reply) {
  UpdateLeagueInfo(reply);
  Refresh();
  if (UIManagerLobby* lobby = UIManagerLobby::Find(); lobby && lobby->buttonPlay) lobby->buttonPlay->Refresh();
}

bool ButtonLeague::IsNetworkVerified() {
  if (NetworkRequest::IsOnlineWithToken()) return true;
  const char* term = "Message_NoInternet_Access";
  if (PlayerDataManager::IsLeagueEnter()) {
    const auto& league = PlayerDataManager::rankedEvents->leagueEventData;
    term = league && league->IsOver() ? "Message_NoInternet_Progress" : "Message_NoInternet_Reward";
  }
  if (UIManagerLobby* lobby = UIManagerLobby::Find()) lobby->ShowSimpleAlert(Localization::Get(term), kToastY);
  return false;
}

void ButtonLeague::OnClick() {
  if (!IsNetworkVerified()) return;
  PopupManager& popups = PopupManager::Instance();
  // A popup already open swallows the tap, so a second tap during the loading popup sends no
  // second request.
  if (popups.IsOpendedPopup()) return;
  if (!PlayerDataManager::IsLeagueEnter()) {
    popups.Open(E_Popup::PopupLeagueEnter);
    Refresh();
    return;
  }
  const Lease<Popup> loading = popups.Open(E_Popup::PopupLoading_1);
  const Ref<ButtonLeague> self = this;
  NetworkRequest::RequestGetLeagueRank(
      [self, loading](ResponsePacket_GetLeagueRank reply) {
        // Closing comes before the test of `self`: the loading popup must go even when the button
        // no longer exists.
        CloseLoading(loading);
        if (self) self->OnGetRankSuccess(std::move(reply));
      },
      [loading] { CloseLoading(loading); });
}

void ButtonLeague::OnGetRankSuccess(ResponsePacket_GetLeagueRank reply) {
  // An absent ranking becomes an empty one, so the reference below is valid and the fallback row
  // covers this case too.
  if (!reply.league_ranking_info) reply.league_ranking_info.emplace();
  auto& info = *reply.league_ranking_info;
  const int me = PlayerDataManager::UserID();
  if (!info.ranking_list || info.ranking_list->empty() || info.my_ranking == 0) {
    // The group has not ranked the player yet: the player alone, first with nothing.
    const GuildManager* guilds = GuildManager::Find();
    // Both guild ids must be set; otherwise the row carries no logo, name or id.
    const bool inGuild = guilds && guilds->myGuildinfo.guild_id != 0 && PlayerDataManager::state->guild_id != 0;
    info.ranking_list = std::vector<RankInfo>{
        RankInfo(me, PlayerDataManager::IsSeasonPass(), std::nullopt, PlayerDataManager::NickName(), 1, 0,
                 inGuild ? GuildIdManager::Instance().Logo : 0, inGuild ? guilds->myGuildinfo.name : std::string(),
                 inGuild ? PlayerDataManager::state->guild_id : 0, 0, 0)};
    info.my_ranking = 1;
  }
  // The player's own row takes the nickname held on the device, whatever the server's list says.
  for (RankInfo& row : *info.ranking_list)
    if (row.uid == me) row.nickname = PlayerDataManager::NickName();
  if (const auto& league = PlayerDataManager::rankedEvents->leagueEventData) league->rank = info.my_ranking;
  const Ref<ButtonLeague> self = this;
  auto* popup = PopupManager::Instance().Open<PopupLeagueRank>(E_Popup::PopupLeagueRank, [self] {
    if (self) self->Refresh();
  });
  // `info` refers into `reply`, so the popup receives the list with the fallback row and nickname
  // already in place.
  if (popup) popup->Init(reply);
}
