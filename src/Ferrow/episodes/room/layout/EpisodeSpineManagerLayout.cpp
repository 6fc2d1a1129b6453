#include "Ferrow/episodes/room/EpisodeSpineManager.h"
#include "Platform/animation/SkeletonGraphic.h"
#include "Platform/scene/Node.h"
#include "Platform/scene/Template.h"
#include "Platform/ui/RectTransform.h"
#include "Platform/ui/kit/Compose.h"
#include "Platform/ui/kit/Kit.h"
#include "Platform/ui/kit/Pieces.h"

using namespace Kit;

namespace {

/// The room is drawn for the whole canvas; its props stand between the counters and the play button.
constexpr Vec2 kRoomSize{720, 1280};
constexpr Vec2 kRoomOffset{0, 0};

}  // namespace

Widget EpisodeSpineManager::Compose() {
  Ref<Node> roomNode;
  Ref<Node> spawn;
  const Widget roomBox = Stack(Frame("Skeleton").Stretch().Bind(roomNode), Frame("Bones").Stretch().Bind(trBoneParents),
                               Frame("Effects").Stretch().Bind(trProbEffectParent))
                             .Name("Room")
                             .Size(kRoomSize.x, kRoomSize.y)
                             .At(Anchor::kCenter, kRoomOffset)
                             .Bind(spawn);
  rectSpawnParent = spawn->Get<RectTransform>();
  buildPrefab = roomNode;
  roomNode->Add<SkeletonGraphic>();
  btnBone = Template::Load("episodes/btn_bone");
  const WidgetOf<Image> backdrop = Dim().Name("RoomBackdrop").Bind(imgBackdrop);
  // Clear until the first room comes, which gives it its colour.
  backdrop.Get<Image>().color = Color::Hex(0, 0);
  backdrop.Get<Image>().raycastTarget = false;
  return Stack(backdrop, roomBox).Stretch().Name("EpisodeRoom");
}
