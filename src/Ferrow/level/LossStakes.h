#pragma once

#include <vector>

#include "Platform/Prelude.h"
#include "Platform/scene/Node.h"
#include "Platform/ui/Image.h"
#include "Platform/ui/Label.h"

/// What giving up a level would lose beyond a life, as the quit question and the continue offer's warning both show
/// it: the streak gift's step, and the pieces collected for the running collect event.
namespace LossStakes {

/// Shows the gift's picture of that step, from 1; any other step hides the panel.
void ShowGiftStep(const Ref<Node>& panel, const Ref<Image>& picture, const std::vector<Sprite>& stepPictures, int step);
/// Shows the collect goal's icon and "x<count>"; a count of 0 hides the panel.
void ShowCollected(const Ref<Node>& panel, const Ref<Image>& icon, const Ref<Label>& count, int collected);

}  // namespace LossStakes
