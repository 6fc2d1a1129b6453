#pragma once

#include <map>

#include "Larchway.Module.Template/popup/Popup.h"
#include "Pebblegrid_InGame/level/DifficultyType.h"
#include "Platform/core/Routine.h"
#include "Platform/scene/Node.h"
#include "Platform/ui/kit/Widget.h"

namespace Platform {
class Animator;
class Label;
class SkeletonGraphic;
}  // namespace Platform
class GameClearPanel;

/// The celebration of a won level. It opens once the clear is recorded and saved, so leaving the game while it shows
/// loses nothing. Closing it, by its button or the back key, raises the lobby's reward flag and goes to the Lobby,
/// where the star and the coins fly home.
///
/// After a short celebration its button comes up; past the early levels a tap brings it up at once.
class PopupGameClear : public Popup {
public:
  using Dictionary_DifficultyType_GameClearPanel = std::map<Pebblegrid::DifficultyType, Ref<GameClearPanel>>;

  PopupGameClear();

  Kit::Widget Compose();

  /// Shows the panel of the level's difficulty, filled with the level and the moves that were left.
  void InitGameLevel(int gid, int moveCnt, int difficulty);
  void OnPopupOpen() override;
  /// Does not close the popup itself: the scene switch removes every popup.
  void OnPopupClose() override;

  Dictionary_DifficultyType_GameClearPanel gameStartPanel;
  int level = 0;
  /// Seconds of celebration before the button comes up.
  float waitTime = 1.2f;
  float currentTime = 0;
  Ref<Animator> anim;
  Ref<SkeletonGraphic> skeleton;
  /// Comes up when the wait is over.
  Ref<Node> buttonContinue;

protected:
  void Update() override;

private:
  /// Runs on the level controller, so that a close of the popup cannot stop it halfway.
  static Routine CountWait(Ref<PopupGameClear> popup);
};
