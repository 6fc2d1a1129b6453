/*
 * Builds the settings dialog as two tabbed pages of equal height, one for game switches and one
 * for the account, with a version line below and a notification bubble beside the dialog. Parts
 * are composed from the inside out: a Ref is bound while its widget is made, then handed to the
 * component that needs it, so the order of the statements matters. Widgets bound to the popup's
 * own fields, such as pnUI, pnTeam, pnIOS and tabToggles, are how the rest of the popup reaches
 * them later.
 */
#include "Ferrow/common/ui/SpeechBubble.h"
#include "Ferrow/lobby/settings/ButtonCS.h"
#include "Ferrow/lobby/settings/ButtonFacebook.h"
#include "Ferrow/lobby/settings/OptionValueToggle_BGM.h"
#include "Ferrow/lobby/settings/OptionValueToggle_Haptic.h"
#include "Ferrow/lobby/settings/OptionValueToggle_Hint.h"
#include "Ferrow/lobby/settings/OptionValueToggle_Notification.h"
#include "Ferrow/lobby/settings/OptionValueToggle_SFX.h"
#include "Ferrow/lobby/settings/OptionValueToggle_TeamChat.h"
#include "Ferrow/lobby/settings/PopupSettings.h"
#include "Ferrow/lobby/settings/layout/OptionSwitch.h"
#include "Ferrow/lobby/widgets/MyPhotoFrame.h"
#include "Platform/scene/Node.h"
#include "Platform/ui/LocalizedLabel.h"
#include "Platform/ui/kit/Compose.h"
#include "Platform/ui/kit/Kit.h"

using namespace Kit;
using LW::UI::DailySpringEventSpeechBubble;

namespace {

// Both pages stand in one area of this height, so changing tabs does not resize the dialog.
constexpr float kPageHeight = 620;
constexpr float kDisableIconSize = 44;
constexpr float kPhotoSize = 72;
/// The account page's buttons share one width, so that they line up down the page; a longer word shrinks inside it.
constexpr float kRowButtonWidth = 220;

/// A button at the end of a row of the account page.
auto RowButton(Tone tone, const Caption& caption, const Handler<>& onClick = {}) {
  return TextButton(tone, caption, onClick, ButtonSize::Small).Width(kRowButtonWidth);
}
// Takes a term key for the usual fixed caption. The overload above takes a ready Caption, which
// the Facebook button needs because its label has to be bound. The handler may be left out, as it
// is where an attached component such as ButtonCS or ButtonFacebook goes with the button.
auto RowButton(Tone tone, const char* term, const Handler<>& onClick = {}) {
  return RowButton(tone, Term(term), onClick);
}

}  // namespace

Widget PopupSettings::Compose() {
  // Composed first because the notification switch below takes this Ref as its infoBubble, but
  // placed last, in the outer Stack, so that it belongs to the whole popup and not to a row of the
  // page. It starts hidden.
  Ref<DailySpringEventSpeechBubble> bubble;
  const Widget bubbleWidget =
      Embed<DailySpringEventSpeechBubble>("NotificationBubble").Bind(bubble).At(Anchor::kCenter).Hidden();

  // Both are filled by Bind as the row is composed and are passed to the notification toggle
  // afterwards.
  Ref<Node> disableIcon;
  Ref<Node> infoButton;
  const Widget notificationInfo = IconButton(Tone::Calm, "ui/icon_info", &PopupSettings::OnClickNotificationInfo)
                                      .Name("NotificationInfo")
                                      .Size(56)
                                      .Bind(infoButton);
  // Tune hands over the live component, which is kept in notificationToggle for the links made
  // below. The bubble is already bound at this point; the bell-off icon is not, as it is made with
  // the row that holds this switch.
  const Widget notificationSwitch =
      OptionSwitch::Switch<OptionValueToggle_Notification>("Notification")
          .Tune<OptionValueToggle_Notification>([&](OptionValueToggle_Notification& toggle) {
            notificationToggle = toggle;
            toggle.infoBubble = bubble;
          });
  // The mark of a permission never asked for stands in the row beside the switch, not on its corner.
  const Widget notificationControl =
      Row(notificationInfo, Icon("ui/icon_bell_off", kDisableIconSize).Name("NotificationNeverAsked").Bind(disableIcon),
          notificationSwitch)
          .Gap(Space::kTight);
  // These links must come after notificationControl is composed, since that is where disableIcon
  // gets bound. Set inside the Tune above, the icon would still be an empty Ref.
  notificationToggle->disableIcon = disableIcon;
  notificationToggle->infoButton = infoButton;

  // The switch's component changes the words beside it through this label, so the label is
  // composed before the switch is tuned. It starts with the "on" term.
  Ref<LocalizedLabel> teamChatState;
  const Widget teamChatLabel = Note(Term("Setting_TeamChat_On").Bind(teamChatState));
  const Widget teamChatSwitch =
      Switch()
          .With<OptionValueToggle_TeamChat>()
          .Name("TeamChat")
          .Tune<OptionValueToggle_TeamChat>([&](OptionValueToggle_TeamChat& chat) { chat.localize = teamChatState; });
  // The guild section is one well, holding the chat switch above the leave and search buttons, and
  // is bound as a whole to pnTeam so that it can be shown or hidden in one step. The two buttons
  // are both Wide and share the row.
  const Widget guild = Well(Column(OptionSwitch::Row("ui/icon_chat", "Setting_TeamChat",
                                                     Row(teamChatLabel, teamChatSwitch).Gap(Space::kTight)),
                                   Row(TextButton(Tone::Quiet, Term("Setting_Guild_Leave"),
                                                  &PopupSettings::OnClickTeamLeave, ButtonSize::Small)
                                           .Name("TeamLeave")
                                           .Wide(),
                                       TextButton(Tone::Calm, Term("Setting_Guild_Search"),
                                                  &PopupSettings::OnClickTeamSearch, ButtonSize::Small)
                                           .Name("TeamSearch")
                                           .Wide())
                                       .Gap(Space::kNormal)
                                       .Wide())
                                .Gap(Space::kTight)
                                .Pad(Space::kNormal))
                           .Name("Guild")
                           .Wide()
                           .Bind(pnTeam);

  // The switches share out the page's height, the first standing as far below the tabs as the others stand apart,
  // so that outside a guild the page is no shorter than the account's; inside one the guild's section takes that room.
  const auto between = [] { return Spacer().Height(Space::kNormal).Tall(); };
  // Spacers make the distances here, hence the Gap of 0: a stretching one stands before each of
  // the five switch rows, while the one before the guild section has a fixed height. A new row
  // needs its own between() ahead of it, or it will touch the row above.
  const Widget gamePage =
      Column(between(),
             OptionSwitch::Row("ui/icon_music", "Setting_BGM", OptionSwitch::Switch<OptionValueToggle_BGM>("BGM")),
             between(),
             OptionSwitch::Row("ui/icon_sound", "Setting_SFX", OptionSwitch::Switch<OptionValueToggle_SFX>("SFX")),
             between(),
             OptionSwitch::Row("ui/icon_hint", "Setting_Hint", OptionSwitch::Switch<OptionValueToggle_Hint>("Hint")),
             between(),
             OptionSwitch::Row("ui/icon_haptic", "Setting_Haptic",
                               OptionSwitch::Switch<OptionValueToggle_Haptic>("Haptic")),
             between(), OptionSwitch::Row("ui/icon_bell", "Setting_Notification", notificationControl),
             Spacer().Height(Space::kNormal), guild)
          .Gap(0)
          .Gather(Anchor::kTop)
          .Name("GamePage")
          .Bind(pnUI);

  // ButtonFacebook gets this label so that it can change its caption; the layout only gives it the
  // login term to start with.
  Ref<LocalizedLabel> facebookLabel;
  const Widget facebookButton = RowButton(Tone::Calm, Term(std::string(ButtonFacebook::kLoginTerm)).Bind(facebookLabel))
                                    .With<ButtonFacebook>()
                                    .Name("ButtonFacebook")
                                    .Tune<ButtonFacebook>([&](ButtonFacebook& button) {
                                      // The popup keeps the component as well, in buttonFacebook,
                                      // so both the label and the button can be reached after
                                      // composing.
                                      button.label = facebookLabel;
                                      buttonFacebook = button;
                                    });
  // The signed-out and signed-in rows are both built and both bound to pnIOS, this one first.
  // Neither is marked Hidden here, so the choice between them is not made by the layout.
  const Widget signedOut =
      OptionSwitch::Row(
          "ui/icon_device", "Setting_Platform",
          RowButton(Tone::Calm, "Setting_Platform_SignIn", &PopupSettings::OnClickAppleLogin).Name("PlatformSignIn"))
          .Name("PlatformSignedOut")
          .Bind(pnIOS);
  // The counterpart of the row above, in the same place on the page, with a log-out button in
  // place of the sign-in one. Keep it second, since the two are told apart in pnIOS by the order
  // of binding.
  const Widget signedIn =
      OptionSwitch::Row("ui/icon_device", "Setting_Platform_SignedIn",
                        RowButton(Tone::Quiet, "Setting_LogOut", &PopupSettings::OnClickLogOut).Name("LogOut"))
          .Name("PlatformSignedIn")
          .Bind(pnIOS);
  // Who the player is shown as: the account's picture and name while signed in, else the nickname.
  const Widget photoFrame =
      Row(Icon("cast/portrait_pumble_smile", kPhotoSize).Name("Photo"), Heading(Verbatim("")).Name("PlayerName"))
          .Gap(Space::kNormal)
          .Name("PhotoFrame")
          .With<MyPhotoFrame>();
  // The stretching spacer takes up the height left over and pushes the delete button to the foot
  // of the page, away from the everyday rows. This page is bound to pnUI after the game page,
  // which makes it the second one there.
  const Widget accountPage =
      Column(photoFrame, OptionSwitch::Row("ui/icon_friends", "Setting_Social", facebookButton), signedOut, signedIn,
             OptionSwitch::Row(
                 "ui/icon_pencil", "Setting_Nickname",
                 RowButton(Tone::Calm, "Setting_Nickname_Change", &PopupSettings::OnClickNickName).Name("Nickname")),
             OptionSwitch::Row("ui/icon_mail", "Setting_Support",
                               RowButton(Tone::Calm, "Setting_Support_Mail").With<ButtonCS>().Name("ButtonCS")),
             Spacer().Tall(),
             TextButton(Tone::Danger, Term("Setting_DeleteAccount"), &PopupSettings::OnClickAccountRemove,
                        ButtonSize::Small)
                 .Name("DeleteAccount"))
          .Gap(Space::kNormal)
          .Gather(Anchor::kTop)
          .Name("AccountPage")
          .Bind(pnUI);

  // OneOf groups the tabs so that one is chosen at a time. The arguments 0 and 1 given to
  // OnClickPage follow the order in which the tabs are bound to tabToggles and the pages to pnUI:
  // 0 goes with the game page, 1 with the account page. A tab that is added or moved must keep all
  // three orders alike.
  const Widget tabs =
      OneOf(Row(Tab(Term("Setting_Tab_Game"), {&PopupSettings::OnClickPage, 0}).Name("TabGame").Bind(tabToggles),
                Tab(Term("Setting_Tab_Account"), {&PopupSettings::OnClickPage, 1}).Name("TabAccount").Bind(tabToggles))
                .Gap(Space::kTight)
                .Wide());

  // The pages lie on top of each other in the inner Stack, gathered at the top, so switching pages
  // is a matter of visibility and not of layout. The version text is filled through textVersion.
  return Stack(Dialog({.title = Term("Setting_Title"), .onClose = &PopupSettings::OnPopupClose, .width = 660}, tabs,
                      Stack(gamePage, accountPage).Gather(Anchor::kTop).Height(kPageHeight).Wide(),
                      Note(Bind(textVersion)).Name("Version").Plain()),
               bubbleWidget)
      .Stretch();
}
