/*
 * Builds the widget trees of the crest picker, the team search popup and the team change popup.
 * Buttons call member functions of the popup that composes them, and Bind ties a widget to a
 * member through which the popup's other code can reach it. The trees hold no crests, results or
 * team names of their own: containers and labels start without content and are filled through
 * those members. Row templates are looked up here as well, so they are known before rows are made.
 */
#include "Ferrow/guild/join/PopupTeamChange.h"
#include "Ferrow/guild/join/PopupTeamLogo.h"
#include "Ferrow/guild/join/PopupTeamSearch.h"
#include "Ferrow/guild/rows/GuildListRows.h"
#include "Ferrow/guild/rows/LogoSlot.h"
#include "Larchway.Module.Template/list/layout/DynamicList.h"
#include "Platform/ui/kit/Kit.h"

using namespace Kit;

namespace {

// Width and height of the result list. Its 600 fits in the search dialog's width of 660, so a
// wider list needs a wider dialog too.
constexpr Vec2 kListSize{600, 620};
/// Long enough for any name a search could match.
constexpr int kSearchLimit = 30;

}  // namespace

Widget PopupTeamLogo::Compose() {
  // The template is only stored here; the grid bound to trParent below starts with no crest in it.
  logoSlot = TemplateOf<LogoSlot>("LogoSlot");
  return Dialog({.title = Term("Team_Logo_Title"), .onClose = &PopupTeamLogo::OnPopupClose, .width = 640},
                Grid(4, {136, 136}).Name("Crests").Bind(trParent),
                TextButton(Tone::Go, Term("Team_Button_Ok"), &PopupTeamLogo::OnClickOk).Name("Ok"));
}

Widget PopupTeamSearch::Compose() {
  const auto list = DynamicList<GuildSearchDynamicContentPanel>(Axis::Vertical)
                        .Name("Results")
                        .Tune<GuildSearchDynamicContentPanel>([](GuildSearchDynamicContentPanel& panel) {
                          // The panel needs its row template before it can make a row, so it is
                          // set while the list is being composed.
                          panel.guildPrefab = TemplateOf<GuildTeamViewSlot>("GuildTeamViewSlot");
                          panel.fillSize = true;
                          panel.spacing = Space::kTight;
                        })
                        .Bind(dynamicContentPanel);
  return Dialog({.title = Term("Team_Search_Title"), .onClose = &PopupTeamSearch::OnPopupClose, .width = 660},
                Row(Field({.hint = Term("Team_Search_Hint"), .characterLimit = kSearchLimit})
                        .Name("SearchInput")
                        .Wide()
                        .Bind(inputField_GuildName),
                    IconButton(Tone::Go, "ui/icon_search", &PopupTeamSearch::OnClickSearchGuild).Name("Search"),
                    IconButton(Tone::Quiet, "ui/icon_cross", &PopupTeamSearch::OnClickRemove).Name("Clear"))
                    .Gap(Space::kTight)
                    .Wide(),
                Well(Stack(list.Size(kListSize.x, kListSize.y),
                           TextButton(Tone::Calm, Term("Team_Button_ViewList"), &PopupTeamSearch::OnClickGuildList)
                               .Name("ViewList")
                               .Bind(btnViewList))));
}

Widget PopupTeamChange::Compose() {
  // Both team names are bound labels with no text given here, so txtCurrentName and txtNewTeam
  // need filling for each move.
  return Dialog({.title = Term("Team_Change_Title"), .onClose = &PopupTeamChange::OnPopupClose, .width = 600},
                Paragraph(Term("Team_Change_Desc")),
                Row(Column(Note(Term("Team_Change_Current")), Heading(Bind(txtCurrentName)).Plain().Name("Current")),
                    Icon("ui/icon_right", 48),
                    Column(Note(Term("Team_Change_New")), Heading(Bind(txtNewTeam)).Plain().Name("New")))
                    .Gap(Space::kNormal),
                TextButton(Tone::Go, Term("Team_Button_Move"), &PopupTeamChange::OnClickJoin).Name("Join"));
}
