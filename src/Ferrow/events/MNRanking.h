#pragma once

#include <vector>

#include "Larchway.Module.Template/core/MonoSingleton.h"
#include "Platform/core/Routine.h"
#include "Platform/scene/Node.h"
#include "Platform/ui/kit/Widget.h"

namespace Platform {
class Label;
class ScrollView;
}  // namespace Platform

class RankingSlot;
class RankingDynamicContentPanel;
class GuildRankSlot;
class GuildRankingDynamicContentPanel;

/// The lobby's ranking page: the players' board of the whole game and the teams' board, each a recycling list with
/// the player's own row pinned under it while that row is out of view.
///
/// The page keeps no ranking of its own. The boards are cached in `PlayerDataManager`, and `MNTimer` says when a
/// tab's cache is old enough to fetch again: opening a tab (or turning to the page) fetches it only then, so a board
/// is asked for at most once per refresh period.
class MNRanking : public MonoSingleton<MNRanking> {
public:
  static constexpr int kPlayersTab = 1;
  static constexpr int kTeamsTab = 2;

  Kit::Widget Compose();

  /// The tab buttons: draws the chosen tab and fetches its board when its cache is due.
  void OnCilckChatBtnGuild(int idx);
  /// The players' tab from the cache: the player's place, the pinned row, and the list a frame later.
  void InitData();
  /// The teams' tab from the cache.
  void InitGuildData();
  /// After the player joins or leaves a team: rebuilds the shown tab from its cache and has the other fetched when it
  /// is next opened.
  void ResetRGuildank();
  /// After a nickname change or a new team: the shown players' tab takes the new name; the teams' board is fetched.
  void ChangeNameSetUI();
  /// Redraws every live row of the players' list.
  void RefeshData();
  /// Places every live players' row at its place again.
  void ResetData();
  void StopScrollView();
  /// The players' list's scroll buttons: to its last row and back to its first.
  void OnClickScrollDown();
  void OnClickScrollUp();
  /// Builds the players' list from the cache a frame from now.
  void Init();
  void SetMyRank(RankingSlot* row);
  void SetMyRank(GuildRankSlot* row);
  /// The page's loading cover, for a board on its way.
  void ShowLoading(bool isShown);

  int currentIdx = kPlayersTab;
  /// Per tab index (0 is unused): the list area, the selection mark, the label and the tab button.
  std::vector<Ref<Node>> pnRankingTab;
  std::vector<Ref<Node>> pnCheck;
  std::vector<Ref<Label>> txtTab;
  std::vector<Ref<Node>> toggleTab;
  /// The label colours per tab index.
  std::vector<Color> colorChat;

  Ref<RankingDynamicContentPanel> dynamicContent;
  Ref<RankingSlot> myRank;
  /// The list's own row object that shows the player, when one does.
  Ref<RankingSlot> myRackSlot;
  Ref<GuildRankingDynamicContentPanel> guildDynamicContent;
  Ref<GuildRankSlot> myGuildRank;
  Ref<GuildRankSlot> myGuildRankSlot;
  Ref<ScrollView> scrollPlayers;
  Ref<ScrollView> scrollTeams;

  /// A list has been built once; from then on its pinned row is tested every frame.
  bool isInitEnd = false;
  bool isInitGuildEnd = false;
  /// [0] shown while the network is not offline, [1] while it is.
  std::vector<Ref<Node>> pnOffline;
  /// The page's loading cover, while a board is on its way.
  Ref<Node> pnLoading;

protected:
  void Start() override;
  void Update() override;

private:
  Routine InitDelay();
  Routine InitGuildDelay();
  /// Shows the pinned row exactly while the list's row of the player is out of view.
  void CheckPinnedRow();
  void FetchPlayers();
  void FetchTeams();
  bool IsPageShown() const;

  /// The pager's page was the ranking page at the last frame.
  bool wasShown = false;
};
