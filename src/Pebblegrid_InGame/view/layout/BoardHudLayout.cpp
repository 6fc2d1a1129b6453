/*
 * Builds the goal and move panels as widget trees whose parts are bound to fields of the two panel
 * components. ComposeBoardHud makes the fixed frame, then gives the mission panel a template for
 * single goals. Instantiating that template runs BuildGoalWidget, which puts an IngameMissionInfo
 * on the new root and fills its fields.
 */
#include "Pebblegrid_InGame/view/layout/BoardHudLayout.h"

#include "Pebblegrid_InGame/goals/IngameMissionInfo.h"
#include "Pebblegrid_InGame/goals/IngameMissionPanel.h"
#include "Pebblegrid_InGame/goals/IngameModePanel.h"
#include "Platform/animation/Animator.h"
#include "Platform/animation/ParticleSystem.h"
#include "Platform/core/Localization.h"
#include "Platform/ui/kit/Compose.h"
#include "Platform/ui/kit/Kit.h"

namespace Pebblegrid {
namespace {

using namespace Kit;

/// A plate with its name on a tag at the top.
Widget Box(const Caption& name, Widget content) {
  return Stack(Plate(Tone::Calm, content).Stretch(), Badge(name, Tone::Pink).Over(Anchor::kTop, {0, -2})).Height(140);
}

/// The budget's name says moves until the level's mode is known, so that a board that never starts, such as a refused
/// level behind its notice, shows no bare tag.
Caption MovesCaption(IngameModePanel& modePanel) {
  return {.text = Localization::Get("InGame_Moves"), .label = &modePanel.caption};
}

// The goal row starts empty: only its node is bound, as missionParent, so that goals can be put in
// it later. The budget's number and its tag are bound to the mode panel in the same way.
Widget Hud(IngameMissionPanel& missionPanel, IngameModePanel& modePanel) {
  const Widget goals = Row().Gap(Space::kTight).Bind(missionPanel.missionParent);
  const Widget budget =
      Stack(Number(Bind(modePanel.text)).Type(TypeSize::Huge).Outline(Tone::Calm).Stretch({4, 4, 12, 0}));
  return SafeArea(Row(Box(Term("InGame_Goals"), goals).Name("Goals").Width(456),
                      Box(MovesCaption(modePanel), budget).Name("Budget").Width(208))
                      .At(Anchor::kTop, {0, -44}));
}

Widget Goal(IngameMissionInfo& info) {
  return Stack(Icon("", 76).Name("Icon").Bind(info.imageBlock),
               Number(Bind(info.textCount)).Name("Count").Outline(Tone::Night).Over(Anchor::kCenter, {24, -27}),
               Icon("ui/check", 50).Name("Check").Over(Anchor::kCenter, {24, -22}).Bind(info.imageComplete))
      .Name("Goal")
      .Size(96, 88);
}

void BuildGoalWidget(Node& root) {
  // The component has to exist before Compose runs, because Goal binds the icon, count and check
  // mark straight into its fields.
  auto& info = root.Add<IngameMissionInfo>();
  Compose(root, [&info] { return Goal(info); });
  info.anim = root.Add<Animator>();
  info.anim->states = AnimatorStates::Load("board/scene#goalClips");
  info.impactParticle = Template::Load("board/scene#goalSparks").Instantiate(&root).Get<ParticleSystem>();
}

}  // namespace

void ComposeBoardHud(Node& root, IngameMissionPanel& missionPanel, IngameModePanel& modePanel) {
  Compose(root, [&] { return Hud(missionPanel, modePanel); });
  // Hands over the recipe for a goal, not a goal; no goal widget is made here.
  missionPanel.missionInfoPrefab = GoalWidgetTemplate();
}

Template GoalWidgetTemplate() { return Template("GoalWidget", &BuildGoalWidget); }

}  // namespace Pebblegrid
