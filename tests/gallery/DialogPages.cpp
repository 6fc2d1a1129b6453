/*
 * Plays story dialogs over a lobby room and takes a picture at chosen lines. Every page dresses
 * the room first, then opens a PopupDialog and moves it on with pointer taps, stepped time or
 * direct calls to its handlers. TapTo only goes forward, so the ids within one dialog have to be
 * asked for in the order the story reaches them. In the Dialog page each popup is skipped and
 * given time to leave before the next one opens.
 */
#include <fmt/format.h>

#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/episodes/dialog/PopupDialog.h"
#include "Ferrow/episodes/room/EpisodeSpineManager.h"
#include "Larchway.Module.Template/popup/PopupManager.h"
#include "Platform/animation/Skeleton.h"
#include "Platform/animation/SkeletonData.h"
#include "Platform/device/Input.h"
#include "gallery/Gallery.h"
#include "gallery/LobbyShot.h"
#include "support/platform/Frames.h"

namespace {

// Reuses the skeleton the lobby has already made, so OpenLobby has to come first. The shell "BE"
// goes on before the mess "LV00_01", which gives a room with nothing built yet.
void OpenLobbyRoom(int episode) {
  OpenLobby();
  EpisodeSpineManager& room = *EpisodeSpineManager::Instance();
  Skeleton& skeleton = *room.skeletonGraphic;
  skeleton.SetData(SkeletonData::Load(fmt::format("rooms/episode{}", episode)));
  skeleton.skin = "BE";
  skeleton.Reset();
  room.ChangeProbSkin(&skeleton, "BE", 0, 0);
  room.ChangeProbSkin(&skeleton, "LV00_01", 0, 0);
}

// Frames are stepped between press and release so that the dialog sees the button held and then
// let go, instead of both events in one batch. The x of 360 is the middle of a 720 wide screen.
void Tap() {
  Input::QueuePointerMove({360, 300});
  Input::QueuePointerButton(MouseButton::Left, true);
  StepFrames();
  Input::QueuePointerButton(MouseButton::Left, false);
  StepFrames();
}

/// Steps until the line is typed out and its stage has settled.
void Settle(PopupDialog& dialog) {
  // The limit of 300 passes ends the wait even if the line never finishes; the page then goes on
  // and shoots what is there.
  for (int k = 0; k < 300 && (dialog.isSkipDialog || dialog.charIdx < dialog.maxTxtDescCnt); ++k) StepFrames();
  StepSeconds(0.6f);
}

/// Taps on to the line with that id.
void TapTo(PopupDialog& dialog, int id) {
  // Stops at the wanted id, when the dialog runs out of lines, or after 60 taps, and doesn't tell
  // the caller which. A dialog already at that id gets no tap, only the final Settle.
  for (int k = 0; k < 60 && dialog.currentDialogData && dialog.currentDialogData->id != id; ++k) {
    Settle(dialog);
    Tap();
  }
  Settle(dialog);
}

}  // namespace

// The story's forms: two characters with a bubble of each shape, a narration, a choice, a call ringing and answered,
// a picture, and the messenger.
GALLERY_PAGE(Dialog) {
  OpenLobbyRoom(1);
  PopupDialog& intro = *PopupManager::Instance().Open<PopupDialog>(E_Popup::PopupDialog);
  intro.Init(1);
  Settle(intro);
  gallery.Shoot("dialog-narration");
  TapTo(intro, 1003);
  gallery.Shoot("dialog-speaker-left");
  TapTo(intro, 1004);
  gallery.Shoot("dialog-speaker-right");
  TapTo(intro, 1008);
  StepSeconds(1);
  gallery.Shoot("dialog-choice");
  // The choice goes straight to its handler, because Tap presses one fixed point and can't pick
  // between answers.
  intro.OnClickSeletIdx(1009);
  Settle(intro);
  gallery.Shoot("dialog-answer-builds");
  StepSeconds(2);
  intro.OnClickSkip();
  StepSeconds(3);

  PopupDialog& oskel = *PopupManager::Instance().Open<PopupDialog>(E_Popup::PopupDialog);
  oskel.Init(2);
  TapTo(oskel, 1020);
  gallery.Shoot("dialog-three-on-stage");
  TapTo(oskel, 1023);
  // Adds to the 0.6 seconds that Settle has already waited inside TapTo, so the picture is shot
  // 1.2 seconds after its line was typed out.
  StepSeconds(0.6f);
  gallery.Shoot("dialog-picture");
  TapTo(oskel, 1026);
  gallery.Shoot("dialog-thought");
  oskel.OnClickSkip();
  StepSeconds(1.5f);

  PopupDialog& call = *PopupManager::Instance().Open<PopupDialog>(E_Popup::PopupDialog);
  call.Init(4);
  Settle(call);
  gallery.Shoot("dialog-phone-ringing");
  call.OnClickOk();
  Tap();
  Settle(call);
  gallery.Shoot("dialog-phone-answered");
  call.OnClickSkip();
  StepSeconds(1.5f);

  PopupDialog& bounce = *PopupManager::Instance().Open<PopupDialog>(E_Popup::PopupDialog);
  bounce.Init(3);
  Settle(bounce);
  gallery.Shoot("dialog-shout");
  bounce.OnClickSkip();
  StepSeconds(1.5f);
}

GALLERY_PAGE(DialogMessenger) {
  OpenLobbyRoom(2);
  // With this set the page sends no taps: the chat moves on while time is stepped. It is put back
  // to 0 at the end of the page.
  PlayerDataManager::state->dialogAutoStep = 1;
  PopupDialog& chat = *PopupManager::Instance().Open<PopupDialog>(E_Popup::PopupDialog);
  chat.Init(3, {}, 0, false, false, false, false, 0, false, 2);
  StepSeconds(4);
  gallery.Shoot("dialog-messenger");
  // Waits for the answers to show, at most 20 steps of 0.5 seconds, so 10 seconds. The pointer is
  // tested first, as the panel may be null.
  for (int k = 0; k < 20 && !(chat.pnSelectPhone && chat.pnSelectPhone->IsActiveSelf()); ++k) StepSeconds(0.5f);
  gallery.Shoot("dialog-messenger-choice");
  PlayerDataManager::state->dialogAutoStep = 0;
}

// A call without excuses, which its second line answers: the phone shows the call under way, its buttons gone.
GALLERY_PAGE(DialogCallAnsweredByItsLine) {
  OpenLobbyRoom(3);
  PopupDialog& call = *PopupManager::Instance().Open<PopupDialog>(E_Popup::PopupDialog);
  call.Init(3, {}, 0, false, false, false, false, 0, false, 3);
  TapTo(call, 3010);
  gallery.Shoot("dialog-phone-answered-by-line");
  call.OnClickSkip();
  StepSeconds(1.5f);
}
