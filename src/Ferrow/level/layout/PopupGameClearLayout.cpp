/*
 * Builds the popup for a cleared level: an animated root, a dialog with one praise panel per
 * difficulty, turning rays and a celebration skeleton. Compose sets up the root's animator first,
 * then builds the dialog, whose bindings fill the popup's members and two local refs. The rays and
 * the celebration get their components last, because their nodes exist only once the dialog does.
 */
#include "Ferrow/level/GameClearPanel.h"
#include "Ferrow/level/PopupGameClear.h"
#include "Platform/animation/Animator.h"
#include "Platform/animation/Skeleton.h"
#include "Platform/animation/SkeletonData.h"
#include "Platform/animation/SkeletonGraphic.h"
#include "Platform/scene/Node.h"
#include "Platform/ui/CanvasGroup.h"
#include "Platform/ui/kit/Compose.h"
#include "Platform/ui/kit/Kit.h"

using namespace Kit;

namespace {

using Pebblegrid::DifficultyType;

/// The praise and its face, from a close call to a clear with many moves to spare.
constexpr std::array<const char*, 4> kPraise{"GameClear_Praise_0", "GameClear_Praise_1", "GameClear_Praise_2",
                                             "GameClear_Praise_3"};
// Runs parallel to kPraise: index 0 pairs GameClear_Praise_0 with the worry face, index 3 pairs
// GameClear_Praise_3 with the wink. A change of order or length in one array needs the same in the
// other.
constexpr std::array<const char*, 4> kPraiseFaces{"cast/portrait_pumble_worry", "cast/portrait_pumble_normal",
                                                  "cast/portrait_pumble_smile", "cast/portrait_pumble_wink"};

// The start state is left to the caller through the returned animator; the rays set theirs to
// "Spin".
Animator& AddAnimator(Node& node, std::string_view clips) {
  Animator& animator = node.Add<Animator>();
  animator.states = AnimatorStates::Load(fmt::format("level/clips#{}", clips));
  return animator;
}

/// The level and the praise, framed in the difficulty's colour.
Widget ClearPanel(const char* name, Tone tone, Ref<GameClearPanel>& bound) {
  // Bound while the panel's children are built, then copied into the component by the tuning step,
  // which captures them by reference and so has to run before this function returns.
  Ref<LocalizedLabel> level;
  Ref<Label> praise;
  Ref<Image> face;
  const auto panel =
      Plate(tone, Column(Number(Term("Lobby_Button_Play_Level").Bind(level)).Type(TypeSize::Title).Outline(tone),
                         Row(Icon(kPraiseFaces[1], 84).Name("Face").Bind(face),
                             Line(Bind(praise)).Type(TypeSize::Heading).Name("Praise"))
                             .Gap(Space::kNormal))
                      .Gap(Space::kTight))
          .Width(500)
          .Name(name)
          .With<GameClearPanel>()
          .Tune<GameClearPanel>([&](GameClearPanel& clear) {
            clear.levelLocal = level;
            clear.clearText = praise;
            clear.imgPumble = face;
            // localText needs room for four entries, while sprPumbleImage grows by one per face on
            // the next line, so one index picks a matching pair.
            for (size_t i = 0; i < kPraise.size(); ++i) clear.localText[i] = kPraise[i];
            for (const char* sprite : kPraiseFaces) clear.sprPumbleImage.push_back(Sprite::Load(sprite));
          })
          .Bind(bound);
  return panel;
}

}  // namespace

Widget PopupGameClear::Compose() {
  Node& root = ComposedRoot();
  // The animator fades the whole popup through its canvas group.
  root.GetOrAdd<CanvasGroup>();
  Animator& animator = AddAnimator(root, "gameClear");
  animator.overlay = AnimatorStates::Load("level/clips#gameClearButton");
  anim = animator;

  Ref<Node> rays;
  Ref<Node> celebration;
  // These references are used until the dialog is built, so the entries must not move meanwhile.
  // Normal starts visible, the other two hidden.
  Ref<GameClearPanel>& normal = gameStartPanel[DifficultyType::Normal];
  Ref<GameClearPanel>& hard = gameStartPanel[DifficultyType::Hard];
  Ref<GameClearPanel>& superHard = gameStartPanel[DifficultyType::SuperHard];
  const Widget dialog =
      Dialog({.title = Term("GameClear_Title"), .ribbonTone = Tone::Reward, .width = 600},
             Stack(Picture("board/fx_rays").Size(380).Name("Rays").Bind(rays),
                   Stack().Name("Celebration").Size(230).Bind(celebration),
                   Icon("ui/icon_crown", 96).Name("Crown").Over(Anchor::kTop, {0, -6}).Hidden())
                 .Size(420, 270)
                 .Name("Show"),
             Stack(ClearPanel("Normal", Tone::Calm, normal), ClearPanel("Hard", Tone::Special, hard).Hidden(),
                   ClearPanel("SuperHard", Tone::Danger, superHard).Hidden())
                 .Name("Panels"),
             Stack(TextButton(Tone::Go, Term("GameClear_Continue"), &PopupGameClear::OnPopupClose)
                       .Name("Continue")
                       .Bind(buttonContinue)
                       .Hidden())
                 .Size(420, 110)
                 .Name("ButtonRow"));

  if (rays) AddAnimator(*rays, "clearRays").start = "Spin";
  // Without a bound node no skeleton is added, and the member keeps its earlier value.
  if (celebration) {
    SkeletonGraphic& graphic = celebration->Add<SkeletonGraphic>();
    graphic.GetSkeleton().SetData(SkeletonData::Load("level/clear#celebration"));
    skeleton = graphic;
  }
  return dialog;
}
