#include "Ferrow/lobby/rush/ButtonTimeLimit.h"
#include "Platform/ui/kit/Kit.h"

using namespace Kit;

namespace {

/// Big enough to read as a way into a game of its own beside the play button.
constexpr float kStopwatchSize = 132;

}  // namespace

Widget ButtonTimeLimit::Compose() {
  // The stopwatch wears the purple of the side games, its caption outlined under it.
  return Column(IconButton(Tone::Special, "ui/clock", &ButtonTimeLimit::OnClickStart)
                    .Name("Stopwatch")
                    .Size(kStopwatchSize),
                Number(Term("Lobby_TimeLimit_Button"))
                    .Type(TypeSize::Body)
                    .Outline(Tone::Special)
                    .Name("StopwatchCaption"))
      .Gap(-Space::kTight)
      .Name("TimeLimit")
      .Bind(stopwatch);
}
