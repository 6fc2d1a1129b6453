/*
 * Builds the episode animation popup as a root overlay of backdrop, fixed-size room, controls and
 * a fade layer with a spinner. Compose() fills members such as trParent, imgFade and loading
 * through Bind while the pieces are made, then works through those bindings to add the skeleton
 * graphic and colour the cover. Those last steps therefore have to follow the composing.
 */
#include "Ferrow/episodes/PopupEpisodeAnimation.h"
#include "Platform/animation/Animator.h"
#include "Platform/animation/Skeleton.h"
#include "Platform/animation/SkeletonGraphic.h"
#include "Platform/scene/Node.h"
#include "Platform/ui/Image.h"
#include "Platform/ui/kit/Kit.h"
#include "Platform/ui/kit/Pieces.h"

using namespace Kit;

namespace {

/// The room is drawn as on the home page: for the whole canvas, centred.
constexpr Vec2 kRoomSize{720, 1280};
constexpr std::string_view kSpinnerStates = "loading/clips#spinner";

}  // namespace

Widget PopupEpisodeAnimation::Compose() {
  Ref<Node> roomNode;
  const Widget room = Stack(Frame("Skeleton").Stretch().Bind(roomNode), Frame("Effects").Stretch().Bind(trParent),
                            Frame("Bones").Stretch().Bind(trBoneParent))
                          .Name("Room")
                          .Size(kRoomSize.x, kRoomSize.y)
                          .At(Anchor::kCenter);
  const auto spin = [](Node& node) {
    Animator& animator = node.Add<Animator>();
    animator.states = AnimatorStates::Load(kSpinnerStates);
    animator.start = "Spin";
    animator.isRealTime = true;
  };
  const Widget fade =
      Overlay(Picture("white").Stretch().Name("Fade").Bind(imgFade),
              Picture("loading/spinner").Tune<Node>(spin).Name("Spinner").At(Anchor::kCenter).Bind(loading))
          .Name("FadeLayer");
  const Widget controls =
      SafeArea(CloseButton(&PopupEpisodeAnimation::OnPopupClose).Name("BtnClose").At(Anchor::kTopLeft, {24, -24}),
               FaceButton(Tone::Calm, Number(Term("Popup_Dialog_Button_Auto")).Name("Speed").Bind(localAutoTwice),
                          &PopupEpisodeAnimation::OnClickAuto, ButtonSize::Small)
                   .Name("BtnSpeed")
                   .At(Anchor::kTopRight, {-24, -24}));
  const Widget root = Overlay(Backdrop("title/backdrop").Name("Backdrop").Bind(objBg), room, controls, fade)
                          .Name("PopupEpisodeAnimation");
  // roomNode must already be bound by the "Skeleton" frame, since it is dereferenced without a
  // test. The member points at the skeleton inside the graphic, not at the graphic itself.
  SkeletonGraphic& graphic = roomNode->Add<SkeletonGraphic>();
  skeletonGraphic = &graphic.GetSkeleton();
  // The cover starts as opaque black, with alpha 1.
  if (imgFade) imgFade->color = Color{0, 0, 0, 1};
  return root;
}
