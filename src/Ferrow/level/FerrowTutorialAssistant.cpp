/*
 * Builds what the player sees of a tutorial step. Show starts a routine that may wait, reads the
 * current step, sets up dim, arrow, hint and character by its text, and then hands on to the base
 * class. Hide and HideTemporary take these down through the matching helpers. Shared state ties
 * the two sides together: the Origin records tell whether the goal panel and the character are
 * lifted, boosterBtn holds the button's copy, and isBoosterBackground picks the dim.
 */
#include "Ferrow/level/FerrowTutorialAssistant.h"

#include "Ferrow/common/ui/BtnScale.h"
#include "Ferrow/level/IngameBoosterButton.h"
#include "Ferrow/level/ScreenPlacement.h"
#include "Pebblegrid_InGame/level/InGameManager.h"
#include "Platform/device/Screen.h"
#include "Platform/scene/ComponentRegistry.h"
#include "Platform/ui/Canvas.h"
#include "Platform/ui/GraphicRaycaster.h"
#include "Platform/ui/LayoutElement.h"
#include "Platform/ui/LocalizedLabel.h"
#include "Platform/ui/LongPress.h"
#include "Platform/ui/RectTransform.h"

namespace {

using Pebblegrid::TutorialInfo;

constexpr std::string_view kGoalText = "Goal";
// The order must match boosterObj, since an index found here picks the button there.
constexpr std::array<std::string_view, 4> kBoosterTexts{"Hammer", "Dart", "PaintRoller", "Shuffle"};
constexpr std::string_view kBoosterUsedEvent = "useIngameBooster";

constexpr float kArrowScale = 0.6f;
/// How far the arrow's pivot sits from the edge that it points at: the arrow's tip just touches the goal panel, or
/// the booster button, and covers none of their numbers.
constexpr float kArrowOffsetAbove = 10;
constexpr float kArrowOffsetBelow = -40;
/// How far a hint next to the booster bar or the goals moves off the screen's edge to leave them in view.
constexpr float kPanelRiseAtBottom = 80;
constexpr float kPanelDropAtTop = 30;
/// How far the dim reaches past the booster buttons, as a share of their height.
constexpr float kBarDimMargin = 0.2f;

}  // namespace

REGISTER_COMPONENT(FerrowTutorialAssistant);

bool FerrowTutorialAssistant::IsShowArrowType(std::string_view text) {
  return text == kGoalText || BoosterIndexOf(text).has_value();
}

// The result is the position in kBoosterTexts: "PaintRoller" gives 2, while "Goal" or an empty
// text gives none.
std::optional<int> FerrowTutorialAssistant::BoosterIndexOf(std::string_view text) {
  const auto found = std::ranges::find(kBoosterTexts, text);
  if (found == kBoosterTexts.end()) return std::nullopt;
  return static_cast<int>(found - kBoosterTexts.begin());
}

// The event's string is not used; the lambda reports a success because OnSwap ignores anything
// else.
void FerrowTutorialAssistant::Initialize(const std::vector<TutorialInfo>& steps) {
  TutorialAssistant::Initialize(steps);
  Pebblegrid::InGameManager::Instance().AddCustomEvent(std::string(kBoosterUsedEvent), this,
                                                       [this](const std::string&) { OnSwap({.isSuccess = true}); });
}

// Stopping the earlier wait keeps two routines from setting up the same step. Clearing firstTime
// makes the delay count once: 1.5 seconds by default for the first call, none for the next.
void FerrowTutorialAssistant::Show() {
  showWait.Stop();
  showWait = StartRoutine(ShowAfterWait(firstTime));
  firstTime = 0;
}

Routine FerrowTutorialAssistant::ShowAfterWait(float seconds) {
  if (seconds > 0) co_await Seconds(seconds);
  // Read after the wait, so the step shown is the one current by then.
  TutorialInfo* step = CurrentTutorial();
  if (!step) co_return;
  // The HUD and the booster bar stop taking touches here. A goal or plain step leaves them off
  // until ReleaseStepViews, while ShowBoosterButton turns them on again.
  SetUiInput(false);
  const std::optional<int> booster = BoosterIndexOf(step->text);
  // A booster step dims the bar around the copy of its button.
  if (booster) SelectBackground(true);
  ShowBackground(true);
  if (booster) {
    if (static_cast<size_t>(*booster) < boosterObj.size() && boosterObj[static_cast<size_t>(*booster)])
      ShowBoosterButton(*boosterObj[static_cast<size_t>(*booster)]);
    step->type = TutorialInfo::MoveType::B;
  } else if (step->text == kGoalText) {
    ShowGoalPanel();
  } else {
    HideArrow();
  }
  if (step->text.empty()) {
    HideTextPanel();
  } else {
    ShowTextPanel(step->yAnchor);
    ShowCharacter();
  }
  TutorialAssistant::Show();
}

// Stops a pending show first, or the hint could still open after its step was hidden. The step's
// text tells which view to take down, so it is read before the base class's Hide runs.
void FerrowTutorialAssistant::Hide() {
  showWait.Stop();
  SelectBackground(false);
  if (const TutorialInfo* step = CurrentTutorial(); step && !step->text.empty()) {
    if (BoosterIndexOf(step->text)) {
      HideBoosterButton();
      // A step that follows a booster's keeps the booster's dim of the bar.
      SelectBackground(true);
    } else if (step->text == kGoalText) {
      HideGoalPanel();
    }
  }
  TutorialAssistant::Hide();
  ReleaseStepViews();
}

// Leaves out the base class's Hide, so the step itself is not ended here. A later Hide may repeat
// the same helpers, since they do nothing more once the copy is gone and the origins are empty.
void FerrowTutorialAssistant::HideTemporary() {
  if (const TutorialInfo* step = CurrentTutorial()) {
    if (BoosterIndexOf(step->text))
      HideBoosterButton();
    else if (step->text == kGoalText)
      HideGoalPanel();
  }
  ReleaseStepViews();
  if (tutorialObject) tutorialObject->SetActive(false);
}

void FerrowTutorialAssistant::ReleaseStepViews() {
  ShowBackground(false);
  HideCharacter();
  HideTextPanel();
  HideArrow();
  SetUiInput(true);
}

void FerrowTutorialAssistant::OnSwap(const Pebblegrid::EventInfo& info) {
  if (CurrentTutorial() && info.isSuccess) Hide();
}

// Removes any earlier copy first, because boosterBtn and following can track only one.
void FerrowTutorialAssistant::ShowBoosterButton(IngameBoosterButton& button) {
  HideBoosterButton();
  Node& copy = button.GetNode().Clone(canvasTF ? &canvasTF->GetNode() : nullptr);
  if (auto* press = copy.Get<BtnScale>()) press->Destroy();
  // The tutorial asks for a tap on its copy; a hold there would explain nothing and swallow the tap.
  if (auto* hold = copy.Get<LongPress>()) hold->Destroy();
  boosterBtn = copy;
  following = StartRoutine(FollowOriginal(copy, button.GetNode()));
  if (auto* tutorialButton = copy.Get<IngameBoosterButton>()) tutorialButton->InitForTutorial();
  copy.SetLayerRecursively(tutorialLayer);
  ShowArrow(copy, false);
  SetUiInput(true);
}

// The Refs are taken by value, so the routine keeps its own across frames. It ends once either
// node is gone, or when HideBoosterButton stops it.
Routine FerrowTutorialAssistant::FollowOriginal(Ref<Node> copy, Ref<Node> original) {
  // The bar may still be sliding in, or the screen may turn; the copy stays on the button.
  for (; copy && original; co_await NextFrame()) {
    auto* rect = copy->Get<RectTransform>();
    const auto* source = original->Get<RectTransform>();
    if (rect && source && canvasTF) PlaceOver(*rect, *canvasTF, source->ScreenRect());
  }
}

void FerrowTutorialAssistant::HideBoosterButton() {
  following.Stop();
  // The arrow may hang on the copy; it must outlive it.
  HideArrow();
  if (boosterBtn) boosterBtn->Destroy();
  boosterBtn = nullptr;
}

// A filled goalOrigin.node means that the panel is already lifted. Lifting it again would record
// the tutorial canvas as its home, and PutBack would then leave it there. ShowCharacter guards
// itself in the same way.
void FerrowTutorialAssistant::ShowGoalPanel() {
  if (!goalObj || !canvasTF || goalOrigin.node) return;
  goalOrigin = Lift(*goalObj, canvasTF->GetNode(), tutorialLayer);
  ShowArrow(*goalObj, true);
}

void FerrowTutorialAssistant::HideGoalPanel() {
  HideArrow();
  PutBack(goalOrigin, uiLayer);
}

void FerrowTutorialAssistant::ShowCharacter() {
  if (!characterObj || !moveCharacterTF || characterOrigin.node) return;
  characterOrigin = Lift(*characterObj, *moveCharacterTF, tutorialLayer);
}

void FerrowTutorialAssistant::HideCharacter() { PutBack(characterOrigin, uiLayer); }

void FerrowTutorialAssistant::ShowTextPanel(float anchor) {
  if (!panel) return;
  panel->SetActive(true);
  const TutorialInfo* step = CurrentTutorial();
  const std::string text = step ? step->text : std::string();
  if (panelText) panelText->SetTerm("Tutorial_" + text);
  // The hint's tail points down. A booster step's booster is down there; a goal step's goal is up, where the arrow
  // points; and a hint at the foot of its area would point at the booster bar.
  const bool isTailRight = BoosterIndexOf(text).has_value() || (text != kGoalText && anchor > 0.1f);
  if (Node* tail = panel->FindDescendant("Tail")) tail->SetActive(isTailRight);

  RectTransform& rect = RectTransform::Of(*panel);
  // Near either end the hint snaps to the edge and takes its pivot there, so that it extends
  // inward: 0.95 gives 1 for both, 0.05 gives 0 for both. In between, 0.4 stays 0.4 and the hint
  // is centred on it.
  const float y = anchor <= 0.1f ? 0.f : anchor > 0.9f ? 1.f : anchor;
  const float pivot = anchor <= 0.1f ? 0.f : anchor > 0.9f ? 1.f : 0.5f;
  rect.SetAnchors(Vec2(0.5f, y)).SetPivot(Vec2(0.5f, pivot));
  if (IsShowArrowType(text) && anchor <= 0)
    rect.SetAnchoredPosition(rect.AnchoredPosition() + Vec2(0, kPanelRiseAtBottom));
  else if (IsShowArrowType(text) && anchor >= 1)
    rect.SetAnchoredPosition(rect.AnchoredPosition() - Vec2(0, kPanelDropAtTop));
  else
    rect.SetAnchoredPosition(Vec2(0));
}

void FerrowTutorialAssistant::HideTextPanel() {
  if (panel) panel->SetActive(false);
}

// With isAbove the target is above the arrow, which hangs unrotated from the target's bottom edge.
// Otherwise it is turned by 180 degrees at the target's top edge, and the pivot of 1.5 lies half
// its height beyond its tip. For an arrow 100 high, scaled by 0.6, the tip is then 30 above the
// pivot; with the pivot 40 below the edge, it reaches 10 into the button, as far as in the other
// case.
void FerrowTutorialAssistant::ShowArrow(Node& target, bool isAbove) {
  if (!arrow) return;
  arrow->SetParent(&target);
  arrow->SetActive(true);
  arrow->SetLocalScale(kArrowScale);
  arrow->SetLayerRecursively(tutorialLayer);
  arrow->SetLocalRotation(isAbove ? 0.f : 180.f);
  RectTransform& rect = RectTransform::Of(*arrow);
  rect.SetAnchors(Vec2(0.5f, isAbove ? 0.f : 1.f)).SetPivot(Vec2(0.5f, isAbove ? 1.f : 1.5f));
  rect.SetAnchoredPosition(Vec2(0, isAbove ? kArrowOffsetAbove : kArrowOffsetBelow));
}

void FerrowTutorialAssistant::HideArrow() {
  if (!arrow) return;
  arrow->SetActive(false);
  if (canvasTF) arrow->SetParent(&canvasTF->GetNode());
  arrow->SetLayerRecursively(defaultLayer);
}

void FerrowTutorialAssistant::SetUiInput(bool isOn) {
  for (GraphicRaycaster* caster : uiRayCaster)
    if (caster) caster->SetEnabled(isOn);
}

// While neither dim is active only the flag changes, for the next ShowBackground to use. If one is
// up, it is swapped at once.
void FerrowTutorialAssistant::SelectBackground(bool isBooster) {
  isBoosterBackground = isBooster;
  if (backgroundNormal && backgroundNormal->IsActiveSelf()) ShowBackground(true);
  if (backgroundBooster && backgroundBooster->IsActiveSelf()) ShowBackground(true);
}

void FerrowTutorialAssistant::ShowBackground(bool isShown) {
  if (backgroundNormal) backgroundNormal->SetActive(isShown && !isBoosterBackground);
  if (backgroundBooster) backgroundBooster->SetActive(isShown && isBoosterBackground);
  if (!isShown || !canvasTF || boosterObj.empty()) return;
  // The dim lies over the bar itself, wherever the layout has put it.
  std::optional<Rect> bar;
  // Grows one screen rectangle around the buttons that exist; with none, the dims stay where they
  // are.
  for (const IngameBoosterButton* button : boosterObj) {
    const auto* rect = button ? button->GetNode().Get<RectTransform>() : nullptr;
    if (!rect) continue;
    const Rect at = rect->ScreenRect();
    bar = bar ? Rect::FromCorners(glm::min(bar->Min(), at.Min()), glm::max(bar->Max(), at.Max())) : at;
  }
  if (!bar) return;
  const float margin = bar->height * kBarDimMargin;
  const Rect strip = Rect::FromCorners({0, bar->y - margin}, {Screen::Size().x, bar->Max().y + margin});
  for (Node* dim : {backgroundNormal.Get(), backgroundBooster.Get()}) {
    if (!dim) continue;
    RectTransform& rect = RectTransform::Of(*dim);
    const Vec2 size = rect.SizeDelta();
    PlaceOver(rect, *canvasTF, strip);
    // The layout gives it a height of its own; only its place follows the bar.
    rect.SetSizeDelta(size);
  }
}

// The origin and the screen rectangle are taken before SetParent, because anchors and position are
// relative to the parent. The place copies the layout element too, or a layout group could give
// the gap another size.
FerrowTutorialAssistant::Origin FerrowTutorialAssistant::Lift(Node& node, Node& newParent, int layer) {
  RectTransform& rect = RectTransform::Of(node);
  Origin origin{.node = node,
                .parent = node.Parent(),
                .siblingIndex = node.SiblingIndex(),
                .anchorMin = rect.AnchorMin(),
                .anchorMax = rect.AnchorMax(),
                .pivot = rect.Pivot(),
                .anchoredPosition = rect.AnchoredPosition(),
                .sizeDelta = rect.SizeDelta()};
  const Rect screen = rect.ScreenRect();
  if (Node* parent = node.Parent()) {
    Node& place = Node::Create(node.name + "Place", parent);
    place.SetSiblingIndex(origin.siblingIndex);
    RectTransform::Of(place)
        .SetAnchors(origin.anchorMin, origin.anchorMax)
        .SetPivot(origin.pivot)
        .SetAnchoredPosition(origin.anchoredPosition)
        .SetSizeDelta(origin.sizeDelta);
    if (const LayoutElement* element = node.Get<LayoutElement>())
      place.Add<LayoutElement>()
          .SetMinSize(element->MinSize())
          .SetPreferredSize(element->PreferredSize())
          .SetFlexibleSize(element->FlexibleSize())
          .SetIgnoreLayout(element->IgnoreLayout());
    origin.place = place;
  }
  node.SetParent(&newParent);
  PlaceOver(rect, RectTransform::Of(newParent), screen);
  node.SetLayerRecursively(layer);
  return origin;
}

// Clears the origin on both paths, which marks the node as no longer lifted and makes a second
// call harmless. If the old parent is gone, the node stays where it is.
void FerrowTutorialAssistant::PutBack(Origin& origin, int layer) {
  Node* node = origin.node;
  if (!node || !origin.parent) {
    origin = {};
    return;
  }
  node->SetParent(origin.parent);
  if (origin.place) {
    // The place's present index is used, not the stored one, since siblings may have come or gone
    // meanwhile; it must be read before the place is destroyed.
    node->SetSiblingIndex(origin.place->SiblingIndex());
    origin.place->Destroy();
  } else {
    node->SetSiblingIndex(origin.siblingIndex);
  }
  RectTransform::Of(*node)
      .SetAnchors(origin.anchorMin, origin.anchorMax)
      .SetPivot(origin.pivot)
      .SetAnchoredPosition(origin.anchoredPosition)
      .SetSizeDelta(origin.sizeDelta);
  node->SetLayerRecursively(layer);
  origin = {};
}
