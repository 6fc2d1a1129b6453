/*
 * Builds the waiting dialog of the level skip, a character above a heading, and attaches the
 * character's skeleton once the tree exists.
 */
#include "Ferrow/level/PopupSkipLevel_Loading.h"
#include "Platform/animation/Skeleton.h"
#include "Platform/animation/SkeletonData.h"
#include "Platform/animation/SkeletonGraphic.h"
#include "Platform/scene/Node.h"
#include "Platform/ui/kit/Kit.h"

using namespace Kit;

namespace {

constexpr float kCharacterSide = 200;

}  // namespace

Widget PopupSkipLevel_Loading::Compose() {
  // Empty until Bind fills it while the dialog is built, so the skeleton must be added after that
  // statement.
  Ref<Node> character;
  const Widget dialog = Dialog({.width = 520}, Stack().Name("Character").Size(kCharacterSide).Bind(character),
                               Heading(Term("Popup_SkipLevel_Loading")).Name("Title"));
  SkeletonGraphic& graphic = character->Add<SkeletonGraphic>();
  graphic.GetSkeleton().SetData(SkeletonData::Load("level/skip#loading"));
  skeleton = graphic;
  return dialog;
}
