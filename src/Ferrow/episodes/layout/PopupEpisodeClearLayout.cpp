#include "Ferrow/episodes/PopupEpisodeClear.h"
#include "Platform/ui/kit/Kit.h"

using namespace Kit;

Widget PopupEpisodeClear::Compose() {
  return Overlay(Ribbon(Tone::Reward, Term("Episode_Clear_Title")).Name("Banner").Bind(banner).At(Anchor::kCenter),
                 Icon("ui/icon_sparkle", 120).At(Anchor::kCenter, {-230, 90}),
                 Icon("ui/icon_sparkle", 90).At(Anchor::kCenter, {230, -80}));
}

Widget PopupEpisodeClearAnimSpeed::Compose() {
  return TextButton(Tone::Calm, Bind(localAutoTwice), &PopupEpisodeClearAnimSpeed::OnClickAuto)
      .Name("BtnSpeed")
      .At(Anchor::kTopRight, {-30, -140});
}

Widget PopupEpisodeUnlock::Compose() {
  return Dialog(
      {.title = Term("Episode_Unlock_Title"), .onClose = &PopupEpisodeUnlock::OnPopupClose, .width = 620},
      Card(Picture("rooms/kitchen/thumb_1").Bind(imgBg)).Size(520, 300), Heading(Bind(txtTitle)).Name("Name"),
      TextButton(Tone::Go, Term("Episode_Unlock_Button"), &PopupEpisodeUnlock::OnClickUnLock).Name("BtnUnlock"));
}
