/*
 * Builds the widget trees of the two row bubbles, each standing on the middle of its bottom edge
 * and sized by its content. In the member bubble the two action panels share one place and start
 * hidden, and Init later shows at most one of them.
 */
#include "Ferrow/guild/bubbles/RankGuildInfoBubble.h"
#include "Ferrow/guild/bubbles/TeamMemberSpeechBubble.h"
#include "Platform/scene/Node.h"
#include "Platform/ui/SizeFitter.h"
#include "Platform/ui/kit/Compose.h"
#include "Platform/ui/kit/Kit.h"

using namespace Kit;

namespace {

/// A bubble stands on its tail: its foot is the point it is placed at.
void StandOnTail() {
  // Works on the root of the tree being composed, so it has to be called from within a Compose.
  Node& root = ComposedRoot();
  // Half the width and none of the height: a bubble 300 wide placed at x = 0 reaches from -150 to
  // 150, with its foot at the point.
  RectTransform::Of(root).SetPivot({0.5f, 0});
  root.GetOrAdd<SizeFitter>().SetFit(SizeFitter::Fit::Preferred, SizeFitter::Fit::Preferred);
}

Widget ActionButton(Tone tone, const char* term, Handler<> onClick, const char* name) {
  return TextButton(tone, Term(term), std::move(onClick), ButtonSize::Small).Name(name).Wide();
}

}  // namespace

Widget TeamMemberSpeechBubble::Compose() {
  StandOnTail();
  // This panel is bound to pnLeader first and so becomes index 0, the co-leader's panel index 1.
  // Init picks by index, so changing the order would offer plain members a demotion.
  const Widget member =
      Column(
          ActionButton(Tone::Go, "Team_Appoint_CoLeader", &TeamMemberSpeechBubble::OnClickMakeCoLeader, "MakeCoLeader"),
          ActionButton(Tone::Danger, "Team_Title_Kick_Out", &TeamMemberSpeechBubble::OnClickKickOut, "KickOut"))
          .Gap(Space::kTight)
          .Name("MemberActions")
          .Hidden()
          .Bind(pnLeader);
  // The remove button calls the same handler as the one in the other panel, but has its own name
  // so the two can be told apart.
  const Widget coLeader = Column(ActionButton(Tone::Calm, "Team_Demote_CoLeader",
                                              &TeamMemberSpeechBubble::OnClickFireCoLeader, "FireCoLeader"),
                                 ActionButton(Tone::Danger, "Team_Title_Kick_Out",
                                              &TeamMemberSpeechBubble::OnClickKickOut, "KickOutCoLeader"))
                              .Gap(Space::kTight)
                              .Name("CoLeaderActions")
                              .Hidden()
                              .Bind(pnLeader);
  return Bubble(Column(Line(Bind(txtNickName)).Plain().Name("BubbleNickname"), Stack(member, coLeader))
                    .Gap(Space::kTight)
                    .Width(300))
      .Name("MemberBubble");
}

Widget RankGuildInfoBubble::Compose() {
  StandOnTail();
  // The label is fixed and nothing is bound; the team it opens comes from guildId alone.
  return Bubble(
             ActionButton(Tone::Calm, "Team_Bubble_Info", &RankGuildInfoBubble::OnClickTeamInfo, "TeamInfo").Width(260))
      .Name("RankBubble");
}
