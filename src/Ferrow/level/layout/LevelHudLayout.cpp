#include "Ferrow/level/layout/LevelHudLayout.h"

#include "Ferrow/common/hud/CoinPanel.h"
#include "Ferrow/level/BtnOption.h"
#include "Ferrow/level/InGameUICharacterSpine.h"
#include "Ferrow/level/IngameCoinInfo.h"
#include "Ferrow/level/IngameMoveCountPanel.h"
#include "Pebblegrid_InGame/goals/IngameMissionPanel.h"
#include "Platform/animation/Animator.h"
#include "Platform/animation/Skeleton.h"
#include "Platform/animation/SkeletonData.h"
#include "Platform/animation/SkeletonGraphic.h"
#include "Platform/scene/Node.h"
#include "Platform/ui/CanvasGroup.h"
#include "Platform/ui/kit/Compose.h"
#include "Platform/ui/kit/Kit.h"

namespace {

using namespace Kit;

constexpr std::string_view kTemplates = "level/hud";
/// The skeletons of the character's three moods, one per graphic.
constexpr std::string_view kCharacter = "cast/level_character";
constexpr float kCharacterSide = 150;

/// Composes into a new child, which stays inactive until its layout is in place.
Node& ComposeChild(Node& parent, const char* name, const std::function<Widget()>& layout) {
  Node& node = Node::CreateInactive(name, &parent);
  Compose(node, layout);
  node.SetActive(true);
  return node;
}

Animator& AddAnimator(Node& node, std::string_view clips, std::string start) {
  Animator& animator = node.Add<Animator>();
  animator.states = AnimatorStates::Load(fmt::format("{}#{}", kTemplates, clips));
  animator.start = std::move(start);
  return animator;
}

Widget CoinCounter(IngameCoinInfo& coins, Ref<Node>& amountNode) {
  const Widget amount = Row(Icon("ui/coin", 72).Name("Coin"), Number(Bind(coins.textCount)).Type(TypeSize::Huge))
                            .Gap(Space::kTight)
                            .Name("Amount")
                            .Bind(amountNode);
  return Stack(Plate(Tone::Calm, Stack(amount)).Stretch(),
               Badge(Term("InGame_Coins"), Tone::Reward).Over(Anchor::kTop, {0, -2}))
      .Stretch();
}

Widget Corner(BtnOption&) {
  return SafeArea(IconButton(Tone::Calm, "ui/icon_pause", &BtnOption::OpenPopup)
                      .Name("BtnOption")
                      .At(Anchor::kTopLeft, {24, -196}));
}

/// The player's coins, between the options button and the character; a tap opens the shop over the level.
Widget Coins() { return SafeArea(Embed<CoinPanel>("LevelCoins").At(Anchor::kTop, {0, -200})); }

Widget SkipHint() {
  return SafeArea(
      Slab(Tone::Calm, Row(Icon("board/tutorial_hand", 44), Number(Term("Ingame_TapToSkip"))).Gap(Space::kTight))
          .Name("TapToSkip")
          .At(Anchor::kBottom, {0, 172}));
}

/// One mood of the character; its skeleton is set once the node exists.
Widget Mood(const char* name, Ref<Node>& node) { return Stack().Name(name).Stretch().Bind(node); }

Widget Character(Ref<Node>& idle, Ref<Node>& danger, Ref<Node>& smile) {
  return SafeArea(Stack(Mood("Idle", idle), Mood("Danger", danger), Mood("Smile", smile))
                      .Name("Character")
                      .Size(kCharacterSide)
                      .At(Anchor::kTopRight, {-20, -188}));
}

Ref<SkeletonGraphic> Dress(const Ref<Node>& node, std::string_view data) {
  if (!node) return {};
  SkeletonGraphic& graphic = node->Add<SkeletonGraphic>();
  graphic.GetSkeleton().SetData(SkeletonData::Load(fmt::format("{}#{}", kCharacter, data)));
  return graphic;
}

}  // namespace

InGameUICharacterSpine& ComposeLevelHud(Node& panels, IngameMoveCountPanel& moves,
                                        Pebblegrid::IngameMissionPanel& goals) {
  // The warning copy lies over the number, and the coin counter over the goals box.
  moves.tmpText = moves.text;
  Node& number = moves.text->GetNode();
  Node& fx = ComposeChild(number, "NumberFx", [&] {
    return Number(Bind(moves.tmpTextFx)).Type(TypeSize::Huge).Outline(Tone::Danger).Stretch();
  });
  // The warning fades the copy as a whole.
  fx.Add<CanvasGroup>();
  moves.animFive = AddAnimator(number, "moveWarning", "Idle");

  // Over the whole box, its tag too, so that the bonus reads as coins and not as goals.
  Node* goalsBox = panels.FindDescendant("Goals");
  moves.missionUI = goals.missionParent;
  if (goalsBox) {
    Node& coinNode = Node::CreateInactive("CoinInfo", goalsBox);
    IngameCoinInfo& coins = coinNode.Add<IngameCoinInfo>();
    Ref<Node> amount;
    Compose(coinNode, [&] { return CoinCounter(coins, amount); });
    if (amount) coins.anim = AddAnimator(*amount, "coinClips", "idle");
    moves.coinUI = coins;
  }

  Node& corner = Node::CreateInactive("Options", &panels);
  BtnOption& option = corner.Add<BtnOption>();
  Compose(corner, [&] { return Corner(option); });
  corner.SetActive(true);

  Node& coins = Node::CreateInactive("Coins", &panels);
  Compose(coins, [] { return Coins(); });
  coins.SetActive(true);

  Ref<Node> idle, danger, smile;
  Node& characterRoot = Node::CreateInactive("CharacterRoot", &panels);
  Compose(characterRoot, [&] { return Character(idle, danger, smile); });
  auto& character = characterRoot.Add<InGameUICharacterSpine>();
  character.idle = Dress(idle, "idle");
  character.danger = Dress(danger, "danger");
  character.smile = Dress(smile, "smile");
  characterRoot.SetActive(true);
  return character;
}

Node& ComposeSkipHint(Node& panels) {
  Node& hint = Node::CreateInactive("SkipHint", &panels);
  Compose(hint, [] { return SkipHint(); });
  if (Node* face = hint.FindDescendant("TapToSkip")) AddAnimator(*face, "skipHint", "Pulse");
  return hint;
}
