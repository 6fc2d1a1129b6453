/*
 * Writes an entry's count and plus sign; division drops the seconds left over, so 150 reads "2m".
 */
#include "Ferrow/events/RewardBubbleItem.h"

#include "Platform/core/Text.h"
#include "Platform/ui/Label.h"

void RewardBubbleItem::Initialize(int count, bool isInfinite, bool isPlusOn) {
  constexpr int kSecondsPerMinute = 60;
  txtCount->SetText(isInfinite ? Text::Format("{0}m", count / kSecondsPerMinute) : Text::Format("x{0}", count));
  objPlus->SetActive(isPlusOn);
}
