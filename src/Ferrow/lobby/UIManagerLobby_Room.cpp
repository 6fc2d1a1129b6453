// Where the room stands on the home page: its props between the counters above and the build controls below.

#include "Ferrow/episodes/room/EpisodeSpineManager.h"
#include "Ferrow/lobby/UIManagerLobby.h"
#include "Platform/ui/RectTransform.h"

namespace {

/// What is left free between a prop and the controls above and below it, in canvas units.
constexpr float kRoomGap = 12;

}  // namespace

void UIManagerLobby::LateUpdate() {
  FitRoom();
  KeepTeamTutorialBubbleClear();
}

void UIManagerLobby::FitRoom() {
  EpisodeSpineManager* room = EpisodeSpineManager::Instance();
  if (!room) return;
  // While the bars are out or on their way, the room keeps the place that it had with them at rest; a room that
  // comes in meanwhile (an episode's unlock loads the next) is fitted to the band that the bars left at rest.
  if (isBuilding) {
    if (restBand && !room->IsFittedToItsRoom()) room->FitProps(*restBand);
    return;
  }
  if (!trCurrencyParents || !tweenUIArray[1]) return;
  const Rect page = RectTransform::Of(room->GetNode()).WorldRect();
  const Rect above = trCurrencyParents->WorldRect();
  const Rect below = tweenUIArray[1]->WorldRect();
  // World space may run up or down the screen; the band lies between the facing edges.
  const bool isUp = above.Center().y > below.Center().y;
  const float low = isUp ? below.Max().y + kRoomGap : above.Max().y + kRoomGap;
  const float high = isUp ? above.Min().y - kRoomGap : below.Min().y - kRoomGap;
  restBand = Rect::FromCorners({page.x, low}, {page.x + page.width, high});
  room->FitProps(*restBand);
}
