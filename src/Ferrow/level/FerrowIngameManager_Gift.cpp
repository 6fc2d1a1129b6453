// The streak gift: a player who has cleared levels in a row finds specials dropped onto the board at the start.
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/level/FerrowIngameManager.h"
#include "Pebblegrid_InGame/assist/TutorialAssistant.h"
#include "Pebblegrid_InGame/board/BoardManager.h"
#include "Pebblegrid_InGame/board/SlotObject.h"
#include "Pebblegrid_InGame/specials/Activate.h"
#include "Pebblegrid_InGame/specials/TargetAssistant.h"
#include "Platform/core/Routine.h"
#include "Platform/core/Time.h"

namespace {

/// Seconds between two asks for pieces to drop on, while the board has too few.
constexpr float kRetrySeconds = 0.1f;

/// The specials of each step, in the order they drop.
std::vector<std::string> GiftKeys(int step) {
  static const std::array<std::string, 4> kKeys{"S2:", "S1:", "S3:", "S4:"};
  if (step <= 0) return {};
  return {kKeys.begin(), kKeys.begin() + std::min(step, 3) + 1};
}

}  // namespace

std::vector<std::string> FerrowIngameManager::PumbleGiftKeys(int step) { return GiftKeys(step); }

float FerrowIngameManager::PumbleGiftDelay(int index) {
  return 0.4f * static_cast<float>(index) - 0.1f * static_cast<float>(index - 1);
}

Routine FerrowIngameManager::CreatePumbleGiftCoroutine(float delay) {
  // The step comes from the streak as it was before this level's start clears it.
  const int step = PlayerDataManager::GetPumbleGiftStep();
  gameEndInfo->lastPumbleGiftStep = step;
  activedPumbleGift = step;
  co_await Seconds(delay);
  const std::vector<std::string> keys = GiftKeys(step);
  if (keys.empty()) co_return;

  while (tutorialAssistant && tutorialAssistant->IsActive()) co_await NextFrame();
  while (!isPreboosterCreated) co_await NextFrame();
  const int count = static_cast<int>(keys.size());
  const Pebblegrid::TargetAssistant::NormalFilter filter{.isExceptOrange = true, .isPatternCheck = true};
  while (static_cast<int>(targetAssistant->GetNormalTargetRandom(Time::Frame(), count, filter).size()) < count)
    co_await Seconds(kRetrySeconds);

  Pebblegrid::BoardManager& board = Pebblegrid::BoardManager::Instance();
  board.isInputLock = true;
  while (!board.IsBoardStable() || !board.workingActivates.empty()) co_await NextFrame();
  // A level that has ended meanwhile gets no gift; input comes back with the next Play.
  if (state != GameState::Play) co_return;

  for (int index = 0; index < count; ++index)
    board.CreateActivate(board.firstSlot->index, Pebblegrid::Activates::Ravelle_PumbleGift,
                         keys[static_cast<size_t>(index)], PumbleGiftDelay(index));
  while (!board.workingActivates.empty()) co_await NextFrame();
  board.isInputLock = false;
}
