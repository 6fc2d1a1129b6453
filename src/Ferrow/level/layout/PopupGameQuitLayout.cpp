#include "Ferrow/level/PopupGameQuit.h"
#include "Platform/scene/Node.h"
#include "Platform/ui/kit/Kit.h"

using namespace Kit;

namespace {

/// A life at stake: the heart that breaks, or the infinite heart while unlimited lives run.
Widget LifePanel(float size, Ref<Node>& lose, Ref<Node>& unlimited) {
  return Stack(Stack(Icon("ui/heart", size), Badge(Verbatim("-1")).At(Anchor::kTopRight)).Name("Lose").Bind(lose),
               Icon("hud/heart_infinite", size).Name("UnLimited").Bind(unlimited).Hidden());
}

}  // namespace

Widget PopupGameQuit::Compose() {
  // The streak gift grows with each step: one gift, then a ribbon on it, then a trophy.
  for (const char* sprite : {"ui/icon_gift", "ui/icon_ribbon", "ui/icon_trophy"})
    sprPumble.push_back(Sprite::Load(sprite));
  return Dialog(
      {.title = Term("Ingame_Quit_Title"), .onClose = &PopupGameQuit::OnPopupClose, .width = 600},
      Plate(Tone::Calm,
            Column(LifePanel(130, panelHeartLose, panelHeartUnLimited).Name("Heart").Bind(pnHeart),
                   Row(LifePanel(84, panelHeartLoseMini, panelHeartUnLimitedMini).Name("HeartMini").Bind(pnHeartMini),
                       Icon("ui/icon_gift", 84).Name("GiftStep").Bind(imgPumble).Bind(pnPumbleGift),
                       Column(Icon("ui/icon_flower", 84).Name("Icon").Bind(imgBlockIcon), Number(Bind(txtBlockCnt)))
                           .Name("CollectPieces")
                           .Bind(imgBlock))))
          .Name("Stakes")
          .Bind(pnBg),
      Paragraph(Term("Popup_Continue_Desc_1").Bind(localization)).Name("Desc"),
      Row(TextButton(Tone::Quiet, Term("Ingame_Quit_Stay"), &PopupGameQuit::OnPopupClose).Name("Stay"),
          TextButton(Tone::Danger, Term("Ingame_Quit_GiveUp"), &PopupGameQuit::OnClickQuit)
              .Name("GiveUp")
              .Bind(buttonYes)));
}
