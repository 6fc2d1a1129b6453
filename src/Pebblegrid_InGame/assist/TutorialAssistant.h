#pragma once

#include <optional>
#include <vector>

#include "Pebblegrid_InGame/board/EventInfo.h"
#include "Pebblegrid_InGame/level/TutorialInfo.h"
#include "Platform/core/Routine.h"
#include "Platform/scene/Node.h"

namespace Platform {
class Animator;
}

namespace Pebblegrid {

class SlotObject;
class SpriteAssistant;

/// Runs a level's scripted steps. Each lifts a few cells above a dark overlay, shows its move with a hand and allows
/// no other. The game derives from it to add its texts.
class TutorialAssistant : public Component {
public:
  /// Shows the first step, if there is one.
  virtual void Initialize(const std::vector<TutorialInfo>& steps);
  virtual void Show();
  /// Finishes the current step. The next one shows when the board is at rest.
  virtual void Hide();

  /// True until the last step is done, also between two steps.
  bool IsActive() const { return !TutorialList.empty(); }
  /// Null between two steps.
  TutorialInfo* CurrentTutorial() { return currentTutorial ? &*currentTutorial : nullptr; }
  void SetCurrentTutorial(const TutorialInfo& step);
  /// Whether the step on screen asks for this swap, or this tap when the cells are the same. Between steps, nothing is.
  bool Allows(Vec2i origin, Vec2i next) const { return currentTutorial && currentTutorial->IsMoveable(origin, next); }
  Node* TutorialObject() const { return tutorialObject; }

  /// The layer of the board, and the one that is drawn over the overlay.
  int defaultLayer = 0;
  int tutorialLayer = 0;
  /// The overlay.
  Ref<Node> tutorialObject;
  Ref<Node> hand;
  /// Has the states "Up", "Down", "Left", "Right" and "Touch".
  Ref<Animator> handAnim;

protected:
  void OnSwap(const EventInfo& info);
  void OnClick(const EventInfo& info);
  /// Puts up or takes down the overlay and the lifted cells. Either way the hand is hidden.
  void SetOverlayShown(bool isShown);

  /// The steps not yet finished, the current one first.
  std::vector<TutorialInfo> TutorialList;
  std::vector<Ref<SlotObject>> slots;

private:
  void Lift();
  void Lower();
  void RememberViews(const SlotObject& slot);
  void ShowHand();
  Routine HideOnPress();
  Routine ShowNextWhenSettled();

  std::optional<TutorialInfo> currentTutorial;
  /// What was lifted above the overlay and unmasked. A swap may since have carried it out of the step's cells.
  std::vector<Ref<Node>> lifted;
  std::vector<Lease<SpriteAssistant>> spriteAssistants;
  RoutineHandle pendingWait;
};

}  // namespace Pebblegrid
