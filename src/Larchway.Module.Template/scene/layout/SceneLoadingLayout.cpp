/*
 * Builds the widget tree for the three transitions of a scene switch, laid over one another and
 * each hidden at first. Each takes its animator states from its own entry of the loading clips and
 * is bound to a node field, through which SceneLoading::Awake later finds the animator. A
 * transition therefore needs both its clips and its binding to play.
 */
#include "Larchway.Module.Template/scene/SceneLoading.h"
#include "Larchway.Module.Template/scene/SceneLoading_Dissolve.h"
#include "Platform/animation/Animator.h"
#include "Platform/scene/Node.h"
#include "Platform/ui/LocalizedLabel.h"
#include "Platform/ui/kit/Kit.h"

using namespace Kit;

namespace {

/// Gives a transition its clips: the states "LoadingStart" and "LoadingEnd" of that entry of the loading clips.
auto Clips(const char* entry) {
  // Captures the pointer and not the text, so the entry must outlive the tuning; the callers pass
  // string literals.
  return [entry](Node& node) {
    node.Add<Animator>().states = AnimatorStates::Load(fmt::format("loading/clips#{}", entry));
  };
}

/// The six pieces in a row, each bobbing a little after the one before.
Widget PieceRow() {
  const char* colours[] = {"R", "Y", "G", "B", "P", "O"};
  return Row(Repeat(6,
                    [&](int i) {
                      // Index 0 gives the icon "board/piece_R" named "Piece1", and index 5 gives
                      // "board/piece_O" named "Piece6"; the repeat count must not exceed the
                      // array.
                      return Icon(fmt::format("board/piece_{}", colours[i]), 64)
                          .Name(fmt::format("Piece{}", i + 1).c_str());
                    }))
      .Gap(Space::kTight)
      .Name("Pieces");
}

}  // namespace

Widget SceneLoading::Compose() {
  const Widget curtain =
      Overlay(Backdrop("loading/curtain"),
              Column(PieceRow(), Number(Term("Loading_Title")).Type(TypeSize::Title).Outline(Tone::Warm))
                  .Gap(Space::kWide)
                  .At(Anchor::kCenter)
                  .Name("Badge"))
          .With<CanvasGroup>()
          .Tune<Node>(Clips("fade"))
          .Bind(fade)
          .Name("Fade_Default")
          .Hidden();

  // SceneLoading_Dissolve has to share this node with the animator, since its Awake looks there
  // for the animator whose clip events it handles.
  const Widget picture = Overlay(Picture("").Stretch().Name("Picture"))
                             .With<CanvasGroup>()
                             .Tune<Node>(Clips("dissolve"))
                             .With<SceneLoading_Dissolve>()
                             .Bind(dissolve)
                             .Name("Dissolve")
                             .Hidden();

  // The first tip is only the initial term: the label is bound to `tip`, so PickTip can replace it
  // whenever this card's transition starts.
  const Widget card =
      Overlay(Backdrop("loading/curtain"),
              Panel(Tone::Calm, Column(Icon("loading/tip_bulb", 120), Heading(Term("Loading_TipTitle")),
                                       Paragraph(Term("Loading_Tip_1").Bind(tip)))
                                    .Gap(Space::kNormal))
                  .Width(560)
                  .At(Anchor::kCenter, {0, 90})
                  .Name("Card"),
              Column(PieceRow(), Number(Term("Loading_Title")).Type(TypeSize::Heading).Outline(Tone::Warm))
                  .Gap(Space::kNormal)
                  .At(Anchor::kBottom, {0, 170})
                  .Name("Footer"))
          .With<CanvasGroup>()
          .Tune<Node>(Clips("tooltip"))
          .Bind(toolTip)
          .Name("ToolTip")
          .Hidden();

  return Overlay(curtain, picture, card);
}
