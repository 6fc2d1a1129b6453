/*
 * Builds the panel that explains the boosters and the options button when one of them is held.
 * ComposeOver makes the canvas and the controller, collects the scene's buttons into `items` and
 * subscribes to their long presses; Compose makes the dark and one hidden screen for each item.
 * MakeCopies makes the lifted copies that stand over the dark. One index runs through the screens,
 * the items and the copies: the boosters in the order of kBoosters, then the options button.
 */
#include "Ferrow/level/InGameItemButton.h"
#include "Ferrow/level/InGameItemPanelController.h"
#include "Ferrow/level/IngameBoosterButton.h"
#include "Platform/animation/Animator.h"
#include "Platform/core/ProcessState.h"
#include "Platform/scene/Node.h"
#include "Platform/scene/Template.h"
#include "Platform/ui/Button.h"
#include "Platform/ui/Canvas.h"
#include "Platform/ui/GraphicRaycaster.h"
#include "Platform/ui/Image.h"
#include "Platform/ui/LongPress.h"
#include "Platform/ui/kit/Compose.h"
#include "Platform/ui/kit/Kit.h"

using namespace Kit;

namespace {

/// Over the level's HUD and booster bar, under the tutorial's canvas and the popups.
constexpr int kPanelCanvasOrder = 5;
/// The lifted copies draw over the dark and the screens.
constexpr int kCopyCanvasOrder = kPanelCanvasOrder + 1;
constexpr float kScreenWidth = 600;
/// A booster's screen stands over the bar, the options' screen under the options button.
constexpr float kAboveBar = 190;
constexpr float kUnderOptions = -330;
constexpr std::string_view kClips = "level/spotlight";

struct BoosterItem {
  const char* name;
  ItemType type;
};
// The order must follow that of Pebblegrid::BoosterType, by which ComposeOver sorts the bar's
// buttons, since MakeCopies looks up an item's row by its index. The name is also part of the text
// keys: "Darts" gives Booster_Name_Darts and InGame_ItemInfo_Darts.
constexpr BoosterItem kBoosters[] = {{"Hammer", ItemType::BoosterHammer},
                                     {"Darts", ItemType::BoosterHBomb},
                                     {"Roller", ItemType::BoosterVBomb},
                                     {"Shuffler", ItemType::BoosterShuffle}};

Animator& AddAnimator(Node& node, std::string_view clips) {
  Animator& animator = node.Add<Animator>();
  // The clip set follows the file after a hash: "rays" loads level/spotlight#rays.
  animator.states = AnimatorStates::Load(fmt::format("{}#{}", kClips, clips));
  return animator;
}

/// What one item is and does, with a close button in its corner. A booster's also says what its stock allows, which
/// the controller fills in as it shows.
Widget ItemScreen(const std::string& name, const std::string& title, const std::string& text,
                  Ref<LocalizedLabel>* hint) {
  std::vector<Widget> lines{Heading(Term(title)), Paragraph(Term(text))};
  // The options screen passes null and gets no line about stock.
  if (hint) lines.push_back(Note(Term("InGame_ItemInfo_TapToUse").Bind(*hint)).Name("Hint"));
  return Stack(Panel(Tone::Calm, Column(lines).Gap(Space::kTight)).Width(kScreenWidth),
               CloseButton(&InGameItemPanelController::Hide).Over(Anchor::kTopRight, {-8, -8}))
      .Name(name.c_str());
}

Widget Rays() {
  const Widget rays = Stack(Icon("board/fx_glow", 220).Name("Glow").At(Anchor::kCenter),
                            Icon("board/fx_rays", 260).Name("Rays").At(Anchor::kCenter))
                          .At(Anchor::kCenter);
  AddAnimator(rays.GetNode(), "rays").start = "Spin";
  return rays;
}

/// One template for every level, so that the pool keeps one queue of the effect.
ProcessState<Template> buttonEffect;

const Template& ButtonEffect() {
  if (!*buttonEffect) *buttonEffect = TemplateOf("SpotlightRays", &Rays);
  return *buttonEffect;
}

/// Its own canvas draws it over the dark, and its own raycaster lets it take taps there.
void Lift(Node& copy) {
  Canvas& canvas = copy.Add<Canvas>();
  canvas.overrideSorting = true;
  // Order 6 against the panel canvas's 5.
  canvas.sortingOrder = kCopyCanvasOrder;
  copy.Add<GraphicRaycaster>();
}

// Hands the animator back through the reference, so that the controller can reach the options
// copy's clips.
Widget OptionCopy(Ref<Animator>& animator) {
  const auto button = IconButton(Tone::Calm, "ui/icon_pause", &InGameItemPanelController::Hide).Name("Option");
  animator = AddAnimator(button.GetNode(), "option");
  return Stack(button).Name("Lifted");
}

}  // namespace

Widget InGameItemPanelController::Compose() {
  buttonEff = ButtonEffect();
  std::vector<Widget> screens;
  // The list gets its full length before the loop takes the addresses of its elements; growing it
  // in between could move them.
  itemHints.assign(kItemCount, {});
  for (int index = 0; index < static_cast<int>(std::size(kBoosters)); ++index) {
    const std::string booster = kBoosters[index].name;
    screens.push_back(
        ItemScreen(booster + "Screen", "Booster_Name_" + booster, "InGame_ItemInfo_" + booster, &itemHints[index])
            .At(Anchor::kBottom, {0, kAboveBar})
            .Hidden()
            .Bind(itemScreens));
  }
  // Comes after the boosters' screens, as the options button comes last in `items`.
  screens.push_back(ItemScreen("OptionScreen", "InGame_ItemInfo_OptionName", "InGame_ItemInfo_Option", nullptr)
                        .At(Anchor::kTop, {0, kUnderOptions})
                        .Hidden()
                        .Bind(itemScreens));
  const auto black = Dim().Name("BlackScreen").With<Button>().Bind(blackScreen);
  return Overlay(black, SafeArea(screens).Name("Screens"));
}

void InGameItemPanelController::MakeCopies() {
  if (!copiedItemsParent) return;
  copiedItems.clear();
  for (int index = 0; index < static_cast<int>(items.size()); ++index) {
    if (IsOptionItem(index)) {
      // Both kinds of copy are created inactive and left so here; showing them is up to the
      // controller.
      Node& copy = Node::CreateInactive("OptionCopy", copiedItemsParent);
      Kit::Compose(copy, [this] { return OptionCopy(optionAnimator); });
      Lift(copy);
      copiedItems.emplace_back(copy);
      continue;
    }
    const BoosterItem& booster = kBoosters[index];
    Node& copy = Node::CreateInactive(fmt::format("{}Copy", booster.name), copiedItemsParent);
    Kit::ComposeAs<InGameItemButton>(copy);
    InGameItemButton& button = *copy.Get<InGameItemButton>();
    button.type = booster.type;
    // Counts from 1, which is the hammer.
    button.index = static_cast<int>(booster.type) - static_cast<int>(ItemType::BoosterHammer) + 1;
    // A booster that the bar lacks still gets its copy, only without a bar button, so that the
    // copies keep the same indices as the items.
    if (items[index]) button.barButton = items[index]->Get<IngameBoosterButton>();
    Lift(copy);
    copiedItems.emplace_back(copy);
  }
}

// The bar and the options button must already be in the scene, since they are looked up here by
// node name. The root stays inactive until the widgets, the copies' parent and the items are in
// place.
InGameItemPanelController& InGameItemPanelController::ComposeOver(Node& sceneRoot) {
  Node& canvas = MakeCanvas("ItemPanelCanvas", &sceneRoot);
  canvas.Get<Canvas>()->sortingOrder = kPanelCanvasOrder;
  Node& root = Node::CreateInactive("ItemPanel", &canvas);
  InGameItemPanelController& panel = root.Add<InGameItemPanelController>();
  Kit::Compose(root, [&panel] { return panel.Compose(); });
  RectTransform& copies = RectTransform::Create("Copies", root);
  // Anchors at opposite corners with no size of their own stretch the copies' parent over the
  // whole root.
  copies.SetAnchors(Vec2(0), Vec2(1)).SetSizeDelta(Vec2(0));
  panel.copiedItemsParent = copies.GetNode();

  std::vector<IngameBoosterButton*> boosters;
  if (Node* bar = sceneRoot.Find("BoosterCanvas"))
    boosters = bar->GetAllInChildren<IngameBoosterButton>(Include::Inactive);
  // Sorting by type makes an item's index independent of where its button stands in the bar.
  std::ranges::stable_sort(boosters, {}, &IngameBoosterButton::itemType);
  for (IngameBoosterButton* booster : boosters) panel.items.emplace_back(booster->GetNode());
  // Empty places stand in for missing boosters, so the options button lands at kOptionItem even
  // when the bar has fewer buttons or none.
  panel.items.resize(kOptionItem);
  panel.items.emplace_back(sceneRoot.FindDescendant("BtnOption"));

  for (int index = 0; index < static_cast<int>(panel.items.size()); ++index) {
    if (!panel.items[index]) continue;
    // The long press sits on the bar's node and may outlive the panel. The subscription is
    // therefore tied to the panel's lifetime, and the handler checks its reference before use.
    panel.items[index]->Add<LongPress>().onHold.Subscribe(Lifetime(&panel), [owner = Ref(&panel), index] {
      if (owner) owner->Show(index);
    });
  }
  root.SetActive(true);
  return panel;
}
