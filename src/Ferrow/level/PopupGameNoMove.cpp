#include "Ferrow/level/PopupGameNoMove.h"

#include "Ferrow/level/FerrowIngameManager.h"
#include "Pebblegrid_InGame/level/GameJsonData.h"
#include "Pebblegrid_InGame/level/MapData.h"
#include "Platform/core/Text.h"

namespace {

constexpr const char* kOpenState = "Open";
constexpr const char* kCloseState = "Close";
/// Up to this share of the goals left, the player nearly made it; up to the next, they got well along.
constexpr float kNearMissShare = 0.2f;
constexpr float kHalfwayShare = 0.5f;

/// The share of the level's goals that the player has still to collect: 1 when it cannot be told.
float GoalShareLeft() {
  const FerrowIngameManager* game = FerrowIngameManager::Find();
  const std::optional<Pebblegrid::GameJsonData>& record = *FerrowIngameManager::gameStartMapData;
  if (!game || !record) return 1;
  int asked = 0;
  for (const std::string& goal : Text::Split(record->missions, ',', Text::Empties::Skip))
    asked += Pebblegrid::MissionInfo(goal).count;
  if (asked <= 0) return 1;
  return std::clamp(static_cast<float>(game->GetTotalRemainMissionCount()) / static_cast<float>(asked), 0.f, 1.f);
}

}  // namespace

std::string_view PopupGameNoMove::DescriptionFor(float shareLeft) {
  if (shareLeft <= kNearMissShare) return kDescriptionTerms[0];
  if (shareLeft <= kHalfwayShare) return kDescriptionTerms[1];
  return kDescriptionTerms[2];
}

PopupGameNoMove::PopupGameNoMove() {
  popupName = "PopupGameNoMove";
  openSoundID = "popup_appear";
  // The banner is a notice, not a question: nothing under it is waiting for a tap on the dimmer.
  useBackBlockClose = false;
}

void PopupGameNoMove::OnPopupOpen() {
  // A pooled banner may come back from a close that the scene switch cut short.
  isClosing = false;
  if (textDesc) textDesc->SetTerm(std::string(DescriptionFor(GoalShareLeft())));
  if (anim) anim->Play(kOpenState);
  StartRoutine(CloseWhenShown());
}

Routine PopupGameNoMove::CloseWhenShown() {
  co_await Seconds(anim ? anim->Length(kOpenState) : 0);
  OnPopupClose();
}

void PopupGameNoMove::OnPopupClose() {
  if (isClosing) return;
  isClosing = true;
  if (anim) anim->Play(kCloseState);
  StartRoutine(PlayClose());
}

Routine PopupGameNoMove::PlayClose() {
  co_await Seconds(anim ? anim->Length(kCloseState) : 0);
  Popup::OnPopupClose();
  isClosing = false;
}
