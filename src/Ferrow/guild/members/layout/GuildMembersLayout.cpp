/*
 * Builds the widget trees of one member row and of the team information popup. Each Compose binds
 * its labels, pictures and buttons to the object's fields, so texts and visibility can be changed
 * later without rebuilding the tree. The popup's list takes the row as its template, and taps go
 * to handlers of the row or the popup.
 */
#include "Ferrow/guild/bubbles/TeamMemberSpeechBubble.h"
#include "Ferrow/guild/members/GuildInfoSlot.h"
#include "Ferrow/guild/members/PopupTeamInfo.h"
#include "Larchway.Module.Template/list/layout/DynamicList.h"
#include "Platform/ui/kit/Compose.h"
#include "Platform/ui/kit/Kit.h"

using namespace Kit;

namespace {

// Five rows need 5 x 108 = 540 before any gaps, more than the list's height of 520, so at this
// height at most four show whole.
constexpr Vec2 kRowSize{600, 108};
// Narrower than the information popup's well leaves room for: a list filled before the popup is laid out sizes its rows
// from this width, and the well would then cut them.
constexpr Vec2 kListSize{520, 520};

/// A small count on a pill: lives given, or league trophies.
Widget CountPill(std::string_view icon, Ref<Image>& pill, Ref<Label>& count) {
  // The pill comes first so that it lies behind the icon and the count. Both references are the
  // caller's fields, so each pill needs its own pair.
  return Stack(Picture("ui/pill").Stretch().Bind(pill),
               Row(Icon(icon, 28), Line(Bind(count)).Type(TypeSize::Small)).Gap(Space::kTight))
      .Size(86, 40);
}

}  // namespace

Widget GuildInfoSlot::Compose() {
  // Medal n lies at index n - 1.
  sprRank = {Sprite::Load("guild/medal_1"), Sprite::Load("guild/medal_2"), Sprite::Load("guild/medal_3")};
  sprBg = {Sprite::Load("ui/well"), Sprite::Load("ui/card")};
  sprBgBrage = {Sprite::Load("ui/pill"), Sprite::Load("ui/pill")};
  objBubble = TemplateOf<TeamMemberSpeechBubble>("TeamMemberSpeechBubble");
  // The medal and the place number share one fixed square, so names start at the same distance
  // from the edge in every row.
  const Widget place = Stack(Icon("guild/medal_1", 70).Name("Medal").Bind(imgRank),
                             Number(Bind(txtRank)).Type(TypeSize::Heading).Name("Place"))
                           .Size(78, 78);
  // Kept in a variable because its label's style is read back below, once Plain and AlignLeft have
  // been applied.
  const auto name = Heading(Bind(txtName)).Plain().Name("Nickname").AlignLeft();
  // The plain look is the heading's own; a pass owner's name is gold, outlined in the reward tone.
  TextStyle plain = name.Get<Label>().Style();
  TextStyle vip = Theme::Outlined(TypeSize::Heading, Tone::Reward);
  vip.color = Color::Hex(0xFFE27A);
  // Copied from the plain style, so a name stays left-aligned whichever of the two looks it gets.
  vip.align = plain.align;
  // With markup off, tags typed into a nickname show as ordinary characters.
  vip.hasMarkup = false;
  // The order matters to whoever picks by index: 0 is the plain look, 1 the pass owner's.
  fontMaterial = {plain, vip};
  const Widget who =
      Column(name, Row(Note(Bind(txtLevel)).Name("Level"), Note(Bind(txtLeader)).Name("Role")).Gap(Space::kNormal))
          .Gap(0)
          .Gather(Anchor::kLeft)
          .Wide();
  // Each pill sits in a bound holder of its own, so picture, icon and count can be hidden together
  // through goHelp or objLeagueBadge.
  const Widget badges =
      Column(Stack(CountPill("ui/heart", imgHelpBadge, txtHelp)).Name("Helps").Bind(goHelp),
             Stack(CountPill("ui/icon_crown", imgLeagueBadge, txtLeagueBadge)).Name("Trophies").Bind(objLeagueBadge))
          .Gap(Space::kTight);
  return Stack(Picture("ui/card").Stretch().Name("Background").Bind(bgColor),
               Tappable(Row(place, who, badges).Gap(Space::kNormal), &GuildInfoSlot::OnClickBubble)
                   .Name("Member")
                   .Pad(Space::kNormal, Space::kTight))
      .Size(kRowSize.x, kRowSize.y);
}

Widget PopupTeamInfo::Compose() {
  const auto list = DynamicList<GuildInfoDynamicContentPanel>(Axis::Vertical)
                        .Name("Members")
                        .Tune<GuildInfoDynamicContentPanel>([](GuildInfoDynamicContentPanel& panel) {
                          // Set while the tree is built, so the panel has its row template before
                          // a list is filled.
                          panel.guildPrefab = TemplateOf<GuildInfoSlot>("GuildInfoSlot");
                          panel.fillSize = true;
                          panel.spacing = Space::kTight;
                        })
                        .Bind(dynamicPanel);
  // Starts with the empty crest, the same picture the lobby page shows for a logo number it has
  // none for.
  const Widget header = Row(Icon("guild/logo_none", 120).Name("Logo").Bind(logo),
                            Column(Heading(Bind(txtTeamName)).Plain().Name("TeamName").AlignLeft(),
                                   Row(Icon("ui/star", 32), Line(Bind(txtTeamScore)).Name("Score"),
                                       Icon("ui/icon_friends", 32), Line(Bind(txtPeople)).Name("People"))
                                       .Gap(Space::kTight),
                                   Row(Note(Term("Team_Info_MinLevel")), Line(Bind(txtTeamLevel)).Name("MinLevel"),
                                       Line(Bind(txtTeamType)).Name("Type"))
                                       .Gap(Space::kTight),
                                   Row(Icon("ui/circle", 24).Name("ActivityDot").Bind(imgActivity),
                                       Note(Bind(txtActivity)).Name("Activity"))
                                       .Gap(Space::kTight))
                                .Gap(Space::kTight)
                                .Gather(Anchor::kLeft)
                                .Wide())
                            .Gap(Space::kNormal)
                            .Wide();
  // All four buttons are built whoever is looking; Compose does not decide which of them show.
  const Widget buttons =
      Row(TextButton(Tone::Calm, Term("Team_Button_Edit"), &PopupTeamInfo::OnClickEdit).Name("Edit").Bind(btnInfo),
          TextButton(Tone::Danger, Term("Team_Button_Leave"), &PopupTeamInfo::OnCliCKLeaveGuild)
              .Name("Leave")
              .Bind(btnInfo),
          TextButton(Tone::Go, Term("Team_Button_Join"), &PopupTeamInfo::OnCliCKJoinGuild).Name("Join").Bind(btnInfo),
          TextButton(Tone::Quiet, Term("Team_Button_Pending"), &PopupTeamInfo::OnClickPending)
              .Name("Pending")
              .Bind(btnInfo))
          .Gap(Space::kNormal);
  // The width of 680 leaves 160 beside the 520 wide list for the frame and the well.
  return Dialog({.title = Term("Team_Info_Title"), .onClose = &PopupTeamInfo::OnPopupClose, .width = 680}, header,
                Well(Paragraph(Bind(txtDesc)).Plain().Name("Description")).Wide(),
                Well(list.Size(kListSize.x, kListSize.y)), buttons);
}
