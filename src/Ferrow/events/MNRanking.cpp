/*
 * Opening a tab either asks for its board, when `MNTimer` has that board's flag raised, or leaves
 * the list as it stands. The reply runs `InitData` or `InitGuildData`, which finds the player's
 * place in the cached list, fills the pinned row and starts a routine that builds the list one
 * frame later. After that `Update` compares the pinned row with the live list on every frame.
 * Places count from 1 and 0 means no place, so a place's list index is one less.
 */
#include "Ferrow/events/MNRanking.h"

#include "Ferrow/data/net/NetworkRequest.h"
#include "Ferrow/data/net/ServerPaths.h"
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/events/MNTimer.h"
#include "Ferrow/events/RankingSlot.h"
#include "Ferrow/guild/GuildManager.h"
#include "Ferrow/guild/ranking/GuildRankSlot.h"
#include "Ferrow/lobby/UIManagerLobby.h"
#include "Ferrow/lobby/pager/ScrollManager.h"
#include "Larchway.Module.Template/loading/IRVManager.h"
#include "Larchway.Module.Template/scene/SceneControlManager.h"
#include "Platform/audio/Audio.h"
#include "Platform/scene/ComponentRegistry.h"
#include "Platform/services/Haptics.h"
#include "Platform/ui/Label.h"
#include "Platform/ui/controls/ScrollView.h"

REGISTER_COMPONENT(MNRanking);

namespace {

constexpr std::string_view kIdleTabColor = "#7d552f";
constexpr std::string_view kChosenTabColor = "#fff5e1";

// Without a network manager the page counts as online.
bool IsOffline() {
  const IRVManager* net = IRVManager::Find();
  return net && net->CurrentNetStatus() == NetStatus::Offline;
}

bool IsLobbyCurrent() {
  const SceneControlManager* scenes = SceneControlManager::Find();
  return scenes && scenes->currentSceneType == E_SCENE::Lobby;
}

void Show(const Ref<Node>& node, bool isShown) {
  if (node) node->SetActive(isShown);
}

template <class Slot>
void ShowSlot(const Ref<Slot>& slot, bool isShown) {
  if (slot) slot->GetNode().SetActive(isShown);
}

// Null both for no cache and for a cache without a ranking. The pointer looks into the cache
// itself, so it has to be taken again after a wait in which the cache may have been replaced.
const RequestPacket_GlobalRank* Board(const auto& cache) {
  return cache && cache->globalRankingInfo ? &*cache->globalRankingInfo : nullptr;
}

}  // namespace

void MNRanking::Start() {
  const bool offline = IsOffline();
  // The cover goes up only with a request on its way, which is sure to take it down again.
  ShowLoading(false);
  if (pnOffline.size() > 1) {
    Show(pnOffline[0], !offline);
    Show(pnOffline[1], offline);
  }
  // `currentIdx` already holds the players' tab, so this first opening makes no sound or
  // vibration.
  OnCilckChatBtnGuild(kPlayersTab);
}

void MNRanking::Update() {
  // Turning to the page opens its tab again, which fetches the board when it is due.
  const bool shown = IsPageShown();
  // `wasShown` starts false, so the first frame on the page counts as turning to it. Passing the
  // current tab keeps the reopening silent.
  if (shown && !wasShown) OnCilckChatBtnGuild(currentIdx);
  wasShown = shown;
  CheckPinnedRow();
}

bool MNRanking::IsPageShown() const {
  const UIManagerLobby* lobby = UIManagerLobby::Find();
  return lobby && lobby->mnScroll && lobby->mnScroll->isTargetIndex(ScrollManager::kRankingTab);
}

void MNRanking::OnCilckChatBtnGuild(int idx) {
  if (idx != kPlayersTab && idx != kTeamsTab) return;
  // Sound and haptics belong to a real change of tab; the calls from `Start` and `Update` pass the
  // current one.
  if (idx != currentIdx) {
    Audio::PlaySound("button_click");
    Haptics::Play(HapticPreset::UIInteract);
  }
  currentIdx = idx;
  for (std::size_t i = 1; i < pnRankingTab.size(); ++i) {
    const bool chosen = static_cast<int>(i) == idx;
    // The marks and labels are bounded by their own sizes, so a list shorter than the tabs is not
    // read past its end.
    if (i < pnCheck.size()) Show(pnCheck[i], chosen);
    Show(pnRankingTab[i], chosen);
    if (i < txtTab.size() && txtTab[i])
      if (const auto color = Color::Parse(chosen ? kChosenTabColor : kIdleTabColor)) txtTab[i]->SetTextColor(*color);
  }
  MNTimer& timer = MNTimer::Instance();
  if (idx == kPlayersTab) {
    if (timer.isRankRefresh) FetchPlayers();
  } else if (timer.isRankGuildRefresh) {
    FetchTeams();
  } else if (guildDynamicContent && guildDynamicContent->Items().empty()) {
    // The teams' list is built only while its panel is active, so a reply that came in under the
    // other tab can leave it empty. The cache is still fresh, so the list is built from it without
    // a request.
    StartRoutine(InitGuildDelay());
  }
}

void MNRanking::FetchPlayers() {
  // The timer restarts before the reply, which lowers the flag at once: turning to the page again
  // while the request is running does not send a second one. If the path is closed, the next try
  // also waits for the flag.
  MNTimer::Instance().ResetRankTimer();
  // A request that cannot go out now is dropped whole, and nothing would take the cover away again.
  if (!ServerPaths::GetGlobalRankingInfo.Info().IsOpen()) return;
  ShowLoading(true);
  // The reply may come after the page is gone, so the callbacks hold this reference and test it
  // instead of using `this`.
  const Ref<MNRanking> self = this;
  NetworkRequest::RequestGetGlobalRank(
      nullptr,
      [self] {
        if (self) self->InitData();
      },
      [self] {
        if (self) self->ShowLoading(false);
      });
}

void MNRanking::FetchTeams() {
  // The same order as in `FetchPlayers`, on the teams' own timer and flag.
  MNTimer::Instance().ResetGuildRankTimer();
  if (!ServerPaths::GetGuildGlobalRankingInfo.Info().IsOpen()) return;
  ShowLoading(true);
  const Ref<MNRanking> self = this;
  NetworkRequest::RequestGetTeamRank(
      nullptr,
      [self] {
        if (self) self->InitGuildData();
      },
      [self] {
        if (self) self->ShowLoading(false);
      });
}

void MNRanking::ShowLoading(bool isShown) { Show(pnLoading, isShown); }

// Offline, only the pinned row is hidden and the list stays. Without a cache the place becomes 0.
// A cache that holds no ranking leaves both the place and the pinned row as they were.
void MNRanking::InitData() {
  ShowLoading(false);
  PlayerDataManager::State& player = *PlayerDataManager::state;
  if (IsOffline()) {
    ShowSlot(myRank, false);
    return;
  }
  auto& cache = player.globalRank;
  if (!cache) {
    player.myRankIdx = 0;
    ShowSlot(myRank, false);
  } else if (cache->globalRankingInfo) {
    std::vector<RankInfo>& list = cache->globalRankingInfo->ranking_list;
    player.myRankIdx = 0;
    for (std::size_t i = 0; i < list.size(); ++i)
      if (list[i].uid == PlayerDataManager::UserID()) {
        player.myRankIdx = static_cast<int>(i) + 1;
        // The cached row takes the name known on this device, so a new nickname shows without a
        // fetch.
        list[i].nickname = PlayerDataManager::NickName();
        break;
      }
    SetMyRank(myRank.Get());
  }
  StartRoutine(InitDelay());
}

Routine MNRanking::InitDelay() {
  co_await NextFrame();
  // Read after the wait, as the cache, the scene and the panel can all have changed during that
  // frame; hence the tests that follow.
  const RequestPacket_GlobalRank* board = Board(PlayerDataManager::state->globalRank);
  if (IsLobbyCurrent() && board && dynamicContent && GetNode().IsActiveInHierarchy() &&
      dynamicContent->GetNode().IsActiveInHierarchy()) {
    // It refers to one of the list's own row objects, which the rebuild may give to another
    // player.
    myRackSlot = nullptr;
    dynamicContent->Init(static_cast<int>(board->ranking_list.size()));
  }
  // Raised even when no list was built; `CheckPinnedRow` tests for an empty list itself.
  isInitEnd = true;
}

void MNRanking::InitGuildData() {
  ShowLoading(false);
  PlayerDataManager::State& player = *PlayerDataManager::state;
  if (IsOffline()) {
    ShowSlot(myGuildRank, false);
    return;
  }
  const RequestPacket_GlobalRank* board = Board(player.guildRank);
  if (!player.guildRank) {
    player.myGuildRank = 0;
  } else if (board) {
    // Without the team on the board the place stays: leaving a team sets it to 0 itself.
    for (std::size_t i = 0; i < board->ranking_list.size(); ++i)
      if (player.guild_id != 0 && board->ranking_list[i].guild_id == player.guild_id) {
        player.myGuildRank = static_cast<int>(i) + 1;
        break;
      }
  }
  SetMyRank(myGuildRank.Get());
  StartRoutine(InitGuildDelay());
}

Routine MNRanking::InitGuildDelay() {
  co_await NextFrame();
  const RequestPacket_GlobalRank* board = Board(PlayerDataManager::state->guildRank);
  if (board && guildDynamicContent && guildDynamicContent->GetNode().IsActiveInHierarchy()) {
    // Cleared before the rebuild for the same reason as `myRackSlot` in `InitDelay`.
    myGuildRankSlot = nullptr;
    guildDynamicContent->Init(static_cast<int>(board->ranking_list.size()));
  }
  isInitGuildEnd = true;
}

void MNRanking::ResetRGuildank() {
  ShowLoading(true);
  MNTimer& timer = MNTimer::Instance();
  if (currentIdx == kPlayersTab) {
    // The old rows go now, a frame before the new ones are built. Until then `CheckPinnedRow`
    // finds an empty list and leaves the pinned row as `SetMyRank` set it.
    if (dynamicContent) dynamicContent->ClearItems();
    InitData();
    timer.isRankGuildRefresh = true;
  } else {
    if (guildDynamicContent) guildDynamicContent->ClearItems();
    InitGuildData();
    timer.isRankRefresh = true;
  }
}

void MNRanking::ChangeNameSetUI() {
  MNTimer& timer = MNTimer::Instance();
  if (currentIdx == kPlayersTab) {
    timer.isRankGuildRefresh = true;
    // No request is needed here, because `InitData` writes the new name into the cached row.
    InitData();
  } else {
    timer.isRankRefresh = true;
    FetchTeams();
  }
}

void MNRanking::RefeshData() {
  if (!dynamicContent) return;
  for (DynamicContent<int>* row : dynamicContent->Items())
    row->SetData(row->data, row->Index(), dynamicContent.Get(), false);
}

void MNRanking::ResetData() {
  if (!dynamicContent) return;
  for (DynamicContent<int>* row : dynamicContent->Items()) dynamicContent->SetItemRect(*row);
}

void MNRanking::StopScrollView() {
  if (scrollPlayers) scrollPlayers->StopMovement();
  if (scrollTeams) scrollTeams->StopMovement();
}

void MNRanking::OnClickScrollDown() {
  Audio::PlaySound("button_click");
  if (dynamicContent) dynamicContent->DownScroll();
}

void MNRanking::OnClickScrollUp() {
  Audio::PlaySound("button_click");
  if (dynamicContent) dynamicContent->UpScroll();
}

void MNRanking::Init() { StartRoutine(InitDelay()); }

void MNRanking::SetMyRank(RankingSlot* row) {
  if (!row) return;
  const int place = PlayerDataManager::state->myRankIdx;
  // Place 0 hides the row and ends here, so `Init` gets a place of 1 or more.
  row->GetNode().SetActive(place != 0);
  if (place == 0) return;
  row->info.reset();
  row->Init(place);
}

void MNRanking::SetMyRank(GuildRankSlot* row) {
  if (!row) return;
  const int place = PlayerDataManager::state->myGuildRank;
  row->GetNode().SetActive(place != 0);
  if (place == 0) return;
  row->info.reset();
  row->Init(place);
}

void MNRanking::CheckPinnedRow() {
  // The player's own row is entry place - 1; the pinned copy stands in for it exactly while it is out of view.
  if (isInitEnd && dynamicContent && myRank) {
    const int place = PlayerDataManager::state->myRankIdx;
    // An empty list finds no row at all, which would look the same as the player's row being
    // scrolled away, so the test waits for rows. With place 12, entry 11 is looked up, and the
    // pinned row hides as long as that entry is live.
    const bool listed = place > 0 && !dynamicContent->Items().empty();
    if (listed) ShowSlot(myRank, !dynamicContent->FindItem(place - 1));
  }
  if (isInitGuildEnd && guildDynamicContent && myGuildRank) {
    const int place = PlayerDataManager::state->myGuildRank;
    const bool listed = place > 0 && !guildDynamicContent->Items().empty();
    if (listed) ShowSlot(myGuildRank, !guildDynamicContent->FindItem(place - 1));
  }
}
