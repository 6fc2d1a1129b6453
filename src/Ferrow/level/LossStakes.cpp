/*
 * Fills the panels that show what quitting would cost, hiding each one that has nothing to lose.
 */
#include "Ferrow/level/LossStakes.h"

#include "Ferrow/data/spec/SpecDataManager.h"
#include "Ferrow/lobby/MNRes.h"
#include "Platform/ui/Image.h"
#include "Platform/ui/Label.h"

namespace LossStakes {

void ShowGiftStep(const Ref<Node>& panel, const Ref<Image>& picture, const std::vector<Sprite>& stepPictures,
                  int step) {
  // Steps count from 1 and pictures from 0: with three pictures, step 3 shows the last, while 0
  // and 4 hide the panel.
  const bool shows = step >= 1 && step <= static_cast<int>(stepPictures.size());
  if (panel) panel->SetActive(shows);
  if (shows && picture) picture->SetSprite(stepPictures[step - 1]);
}

void ShowCollected(const Ref<Node>& panel, const Ref<Image>& icon, const Ref<Label>& count, int collected) {
  if (panel) panel->SetActive(collected != 0);
  if (collected == 0) return;
  const SpecDataManager* spec = SpecDataManager::Find();
  const Sprite* sprite = spec ? MNRes::Instance().GetCollectData(spec->GetCollectMission()) : nullptr;
  // Without a picture the icon keeps its old one, but the count is still written.
  if (sprite && icon) icon->SetSprite(*sprite);
  if (count) count->SetText("x" + std::to_string(collected));
}

}  // namespace LossStakes
