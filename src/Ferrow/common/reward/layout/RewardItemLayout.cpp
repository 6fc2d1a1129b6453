/*
 * Builds the node tree of a reward icon and fills the fields that `RewardItem`'s other methods
 * work on. The root carries the animator, and the trail, effects, face, count and speech panel are
 * stacked in its body. Parts that only some icons or moments need start hidden, and methods such
 * as `InitData`, `RewardBoxPlayEffect` and `OnClickBubble` show them later. The speech panel's
 * entries exist here only as templates, for the pool to supply when a box is tapped.
 */
#include "Ferrow/common/reward/RewardItem.h"
#include "Platform/animation/Animator.h"
#include "Platform/animation/ParticleSystem.h"
#include "Platform/scene/Node.h"
#include "Platform/scene/Template.h"
#include "Platform/ui/kit/Compose.h"
#include "Platform/ui/kit/Kit.h"

using namespace Kit;

namespace {

constexpr float kSide = 128;
/// The largest number of frames that a box's opening has.
constexpr int kBoxFrames = 2;

Widget SpeechRewardIcon() { return Icon("", 64).Name("Reward"); }
Widget SpeechPlusIcon() { return Icon("hud/plus", 32).Name("Plus"); }

}  // namespace

Widget RewardItem::Compose() {
  Node& root = ComposedRoot();
  root.GetOrAdd<CanvasGroup>();
  anim = root.Add<Animator>();
  // `RewardItem` plays "Spawn", "Respawn", "Wing", "Idle" and "Open" by name, so this set of
  // states has to keep those names.
  anim->states = AnimatorStates::Load("common/clips#rewardItem");
  anim->start = "Rest";

  Node& trailNode = NewNode("Trail");
  Template::Load("common/reward#trail").Instantiate(&trailNode);
  trail = trailNode.GetInChildren<ParticleSystem>(Include::Inactive);

  // Both layers bind to the list `effectObj`, whose entries are switched together, so another
  // layer bound to it would follow without further code.
  const Widget effects = Stack(Icon("board/fx_rays", 200).Name("Rays").Hidden().Bind(effectObj),
                               Icon("board/fx_glow", 170).Name("Glow").Hidden().Bind(effectObj))
                             .Name("Effects")
                             .Size(kSide)
                             .At(Anchor::kCenter);
  // `ChangeBoxImage` pairs `imgBox` with the grade's sprites by index, so the closed frame has to
  // be built before the opened one.
  const Widget box = Stack(Repeat(kBoxFrames,
                                  [this](int frame) {
                                    const auto image =
                                        Icon("", 112).Name(frame == 0 ? "Closed" : "Opened").Bind(imgBox);
                                    return frame == 0 ? Widget(image) : Widget(image.Hidden());
                                  }))
                         .Name("Box")
                         .Size(kSide)
                         .Hidden()
                         .Bind(objBox);
  const Widget flower = Stack(Icon("", 56).Bind(imgBoxFlower))
                            .Name("Flower")
                            .Size(56)
                            .At(Anchor::kTopRight, {6, 6})
                            .Hidden()
                            .Bind(objBoxImg);
  // The button wraps the whole face, so plain items take taps too; `OnClickBubble` filters them
  // out by type.
  const Widget icon =
      Tappable(Stack(Picture("").Name("Item").At(Anchor::kCenter).Bind(imgItem), box, flower).Name("Face").Size(kSide))
          .Name("Icon")
          .Bind(btnSpeech);
  const Widget count =
      Stack(Picture("ui/pill_dark").Stretch(), Number(Bind(txtCnt)).Type(TypeSize::Body).Outline(Tone::Night).Hidden())
          .Name("CountBg")
          .Size(96, 40)
          .At(Anchor::kBottom, {0, -6})
          .Bind(pnTextBg);

  speechRewardIcon = TemplateOf("SpeechReward", SpeechRewardIcon);
  speechPlusIcon = TemplateOf("SpeechPlus", SpeechPlusIcon);
  // The panel stands on the icon's top edge, its tail pointing down at the box.
  const Widget speech = Stack(Bubble(Row().Gap(Space::kTight).Name("List").Bind(trSpeechParent))
                                  .Name("Speech")
                                  .At(Anchor::kBottom)
                                  .Hidden()
                                  .Bind(pnSpeech))
                            .Size(kSide, 0)
                            .At(Anchor::kTop, {0, 4});

  return Stack(Widget(trailNode).Size(0).At(Anchor::kCenter), effects, icon, count, speech).Name("Body").Size(kSide);
}
