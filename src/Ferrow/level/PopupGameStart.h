#pragma once

#include <map>
#include <vector>

#include "Ferrow/data/spec/InAppID.h"
#include "Ferrow/lobby/widgets/ImageByDifficulty.h"
#include "Larchway.Module.Template/popup/Popup.h"
#include "Platform/core/Event.h"
#include "Platform/scene/Node.h"
#include "Platform/ui/kit/Widget.h"

class BottomPackContainer;
class WinStreakStartPopupBottom;

namespace Platform {
class Label;
}  // namespace Platform
class GameStartPanel;
class ItemToggle;

/// The level start popup: the level's number and goals, the pre-booster switches and the start button, dressed for
/// the level's difficulty. In the lobby it is the way into a level; in the Game scene, after the player gave up or
/// quit, it is the retry offer, whose start plays the level again and whose close goes back to the lobby.
class PopupGameStart : public Popup {
public:
  /// The decorations that show for one difficulty.
  struct GameObjects {
    std::vector<Ref<Node>> ObjectList;
  };

  PopupGameStart();

  Kit::Widget Compose();

  void OnPopupOpen() override;
  /// Every opener calls it right after opening: fills the popup for level `gid`.
  void InitGameStartData(int gid);
  /// In the lobby it only closes; in the Game scene it also leaves the level for the lobby.
  void OnPopupClose() override;
  /// Picks the offer strip again after a purchase.
  void OnPurchaseSuccess(InAppID id, std::vector<std::pair<std::string, std::string>> params);
  /// Shows the info bubble of a locked pre-booster over its switch, unless a bubble is up already.
  void CheckBubblePos(ItemToggle& item);
  /// Leaves the level that the retry was offered for.
  static void GoToLobby();
  /// Opens the popup in the Game scene as the retry offer of the level just lost or quit: the league round while a
  /// league is entered, else the main level.
  static void OpenRetry(Action closeEvent);

  Ref<GameStartPanel> commonPanel;
  /// The offer strip under the popup.
  Ref<BottomPackContainer> bottomPackContainer;
  /// Holds the offer strip, which the ranking strip replaces while the player is ranked in a weekly contest.
  Ref<Node> objOfferSlot;
  Ref<WinStreakStartPopupBottom> winStreakBottom;
  std::map<ImageByDifficulty::Difficulty, GameObjects> gameObjectByDifficulty;
  bool isShowBubble = false;
  Ref<Node> objBubble;
  Ref<Label> txtBubble;

private:
  void Update() override;
  void SetWinStreak();
};
