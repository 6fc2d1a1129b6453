/*
 * Shows a percentage as a fill and two opposite turns: 25 fills 0.25 and turns the nodes by -90
 * and 90 degrees.
 */
#include "Ferrow/common/ui/CircleFillHandler.h"

#include "Platform/ui/Image.h"

namespace {

constexpr float kDegreesPerPercent = 3.6f;

}  // namespace

void CircleFillHandler::FillCircle(float value) {
  if (circleFillImg) circleFillImg->fillAmount = value / 100;
  if (fillHandler) fillHandler->SetLocalRotation(-kDegreesPerPercent * value);
  if (rectEdgeImge) rectEdgeImge->SetLocalRotation(kDegreesPerPercent * value);
}
