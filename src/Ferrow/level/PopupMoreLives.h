#pragma once

#include <array>
#include <optional>
#include <vector>

#include "Larchway.Module.Template/popup/Popup.h"
#include "Platform/core/Task.h"
#include "Platform/scene/Node.h"
#include "Platform/scene/Template.h"
#include "Platform/ui/kit/Widget.h"

class BottomPackContainer;

namespace Platform {
class Button;
class Image;
class Label;
}  // namespace Platform

/// Where the player gets lives when there are none or too few. It shows the lives and the time to the next one, sells
/// a refill to the full count for coins, lists the free lives that team mates have sent and leads to the team page to
/// join a team or ask for lives.
///
/// Every opener opens it and then calls `Init`; `Open` does both. Being pooled, it sets everything it shows in `Init`.
class PopupMoreLives : public Popup {
public:
  static constexpr const char* kPopupName = "PopupMoreLives";
  /// The refill tab and the team's free-lives tab.
  static constexpr int kTabRefill = 0;
  static constexpr int kTabGuild = 1;
  /// The free-life content panels of the team tab.
  static constexpr int kFreeLifeList = 0;
  static constexpr int kFreeLifeEmpty = 1;
  static constexpr int kFreeLifeJoin = 2;
  /// Unlimited lives that a pack bought from this popup adds, in seconds.
  static constexpr int kStripUnlimitedLifeSeconds = 1800;

  PopupMoreLives();

  Kit::Widget Compose();

  /// Opens the popup with its dimmer one step down, as the play button, the start popup and the top bar do, and fills
  /// it.
  static PopupMoreLives* Open();
  /// The price of a refill, from the coin shop's design row; none without the row.
  static std::optional<int> RefillPrice();
  /// The free lives that team mates have sent and the player has not taken yet.
  static int WaitingFreeLives();
  /// Opens the notification prompt when it may show from here and completes once it has closed; otherwise completes
  /// at once. The lives popup stays as it is.
  static Task<> ClosePopupWithCheckingPushPermissionAsync();

  void Init();
  /// Shows the free-life badge with the waiting count, or hides it when none wait.
  void CheckNoti();
  /// Chooses the layout and the first tab.
  void SettingUI();
  void OnCilckBtnHeart(int idx);
  /// Shows list panel `idx` with its arrow and moves the badge to its place for that list.
  void OnClickToggle(int idx);
  /// The refill.
  void OnClickGetLife();
  void OnClickJoinGuild();
  void OnClickRequestHeart();
  void OnClickClose();

  void OnPopupOpen() override;
  void OnPopupShow() override;
  void OnCloseAnimationStart() override;

  Ref<Label> txtLife;
  Ref<Label> txtTimer;
  Ref<Label> txtPrice;
  Ref<Button> btnGetLife;
  /// The offer strip under the popup.
  Ref<BottomPackContainer> bottomPackContainer;
  /// Only one stays shown after `Init`: 0 the lives and their countdown, 1 the count of waiting free lives.
  std::array<Ref<Node>, 2> pnLayouts;
  std::array<Ref<Label>, 2> txtTabs;
  std::array<Ref<Node>, 2> objTabMarks;
  std::array<Ref<Node>, 2> pnTabContents;
  Ref<Node> objNoti;
  Ref<Label> txtNotiCount;
  Ref<Label> txtTotalCount;
  std::array<Ref<Node>, 3> pnFreeLifes;
  Ref<Node> btnJoinGuild;
  Ref<Node> btnRequestHeart;
  Ref<Node> btnJoinTeam;
  /// Where the slots of waiting free lives go, and the slots made for them.
  Ref<Node> trListParent;
  Template slotTemplate;
  std::vector<Lease<Node>> slotList;
  /// The second two-way toggle: a panel and an arrow for each side.
  std::array<Ref<Node>, 2> pnLists;
  std::array<Ref<Node>, 2> objListArrows;
  /// The badge that the toggle moves; it sits higher over list 1.
  Ref<Node> trBadge;

  static constexpr Vec2 kBadgePos{-5, -22};
  static constexpr Vec2 kBadgePosRaised{-5, -12};

protected:
  void Update() override;

private:
  void RebuildFreeLifeList();
  void LiftLobbyCounters(bool isClose);
  /// The refill's price as `Init` read it.
  std::optional<int> price;
};
