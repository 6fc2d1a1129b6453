/*
 * Composes the banner for a cleared episode, a separate speed button and the dialog that unlocks
 * an episode. Texts and pictures are bound to members, and the buttons lead to handlers of their
 * own class. Only the banner needs work after composing, because its skeleton graphic is added to
 * a node of the built tree.
 */
#include "Ferrow/episodes/PopupEpisodeClear.h"
#include "Platform/animation/SkeletonData.h"
#include "Platform/animation/SkeletonGraphic.h"
#include "Platform/scene/Node.h"
#include "Platform/ui/kit/Kit.h"

using namespace Kit;

Widget PopupEpisodeClear::Compose() {
  Ref<Node> burst;
  Widget overlay =
      Overlay(Stack().Name("Burst").Size(640).Bind(burst).At(Anchor::kCenter),
              Ribbon(Tone::Reward, Term("Episode_Clear_Title")).Name("Banner").Bind(banner).At(Anchor::kCenter));
  if (burst) {
    SkeletonGraphic& graphic = burst->Add<SkeletonGraphic>();
    // The data is set before skeletonGraphic takes the graphic, so the member starts with its
    // burst loaded.
    graphic.GetSkeleton().SetData(SkeletonData::Load("episodes/clear#burst"));
    skeletonGraphic = graphic;
  }
  return overlay;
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
