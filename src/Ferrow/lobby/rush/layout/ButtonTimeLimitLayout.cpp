#include "Ferrow/lobby/rush/ButtonTimeLimit.h"
#include "Platform/ui/kit/Kit.h"

using namespace Kit;

Widget ButtonTimeLimit::Compose() {
  // The stopwatch wears the purple of the side games, with its caption on a ribbon across its foot.
  return Column(IconButton(Tone::Special, "ui/clock", &ButtonTimeLimit::OnClickStart).Name("Stopwatch"),
                Ribbon(Tone::Special, Term("Lobby_TimeLimit_Button")).Name("StopwatchCaption"))
      .Gap(-Space::kTight)
      .Name("TimeLimit")
      .Bind(stopwatch);
}
