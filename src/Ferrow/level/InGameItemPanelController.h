#pragma once

#include "Platform/Prelude.h"
#include "Platform/scene/Node.h"
#include "Platform/scene/Template.h"
#include "Platform/ui/kit/Widget.h"

namespace Platform {
class Animator;
}  // namespace Platform

class InGameItemButton;

/// The spotlight over the level's booster bar and options button. Pressing and holding one of them darkens the
/// level, lifts a copy of that item above the dark and shows what it does; a tap on the dark or the screen's close
/// puts everything back, and a tap on the copy of a booster in stock aims it at once.
///
/// While it shows it holds the board's input lock, which it takes only when free and gives back only if it took it. It
/// gives way to whatever else needs the level: the back key, a popup, a tutorial, a booster being aimed, the end of the
/// level, or the game losing the focus.
class InGameItemPanelController : public Component {
public:
  /// The options button, after the four boosters in the order of their types.
  static constexpr int kOptionItem = 4;
  static constexpr int kItemCount = 5;

  Kit::Widget Compose();
  /// Lays the panel over the whole Game scene and lets a hold on each item of its bar and HUD show it.
  static InGameItemPanelController& ComposeOver(Node& sceneRoot);

  static bool IsOptionItem(int index) { return index == kOptionItem; }
  /// Only in play, with the board free and nothing else on screen.
  void Show(int index);
  void Hide();
  bool IsShowing() const { return lastSelected != -1; }

  Ref<Image> blackScreen;
  /// One per item, in the order of `items`.
  std::vector<Ref<Node>> itemScreens;
  /// The boosters of the bar and the options button. Each copy stands over its item.
  std::vector<Ref<Node>> items;
  Ref<Node> copiedItemsParent;
  Template buttonEff;
  Ref<Animator> optionAnimator;
  std::vector<Ref<Node>> copiedItems;
  Lease<Node> cashedEff;
  /// -1 while hidden.
  int lastSelected = -1;
  /// What each booster's screen says of its stock: ready, locked, none left or free on this level.
  std::vector<Ref<LocalizedLabel>> itemHints;

private:
  void Start() override;
  void Update() override;

  void MakeCopies();
  void ShowCopy(int index);
  void ShowHint(int index);
  void OnInput();
  void OnApplicationFocus(bool hasFocus);
  /// Whether anything besides the level's own play needs the screen now.
  static bool IsLevelBusy();

  bool holdsBoardLock = false;
};
