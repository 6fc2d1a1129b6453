/*
 * Redraws the gift gauge from the player's saved step each time it is called, keeping no state of
 * its own.
 */
#include "Ferrow/level/ContinuousGiftUI.h"

#include "Ferrow/data/options/OptionDataManager.h"
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Platform/ui/Image.h"
#include "Platform/ui/LocalizedLabel.h"

void ContinuousGiftUI::UpdateState() {
  const int step = PlayerDataManager::GetPumbleGiftStep();
  GetNode().SetActive(PlayerDataManager::Level() >= OptionDataManager::PumbleGiftStartLevel());
  if (boxImage && !boxSprites.empty()) {
    // Step 0 gives -1 and is raised to box 0; step 3 gives box 2. The check for an empty list
    // matters, because the clamp's upper bound would otherwise be -1, below its lower one.
    const size_t box = static_cast<size_t>(std::clamp(step - 1, 0, static_cast<int>(boxSprites.size()) - 1));
    boxImage->SetSprite(boxSprites[box]);
    boxImage->SetNativeSize();
  }
  // Segments count from 0, so step 2 lights segments 0 and 1.
  for (size_t segment = 0; segment < gaugeImages.size(); ++segment)
    if (gaugeImages[segment]) gaugeImages[segment]->SetActive(step >= static_cast<int>(segment) + 1);
  if (giftLevelText) giftLevelText->SetArguments(step);
}
