/*
 * Both components read the notch height from UIManager once, in Awake, and move their
 * RectTransform down by it; on a tall screen they return first and the layout stays as authored.
 */
#include "Larchway.Module.Template/ui/NotchScreenPanel.h"

#include "Larchway.Module.Template/ui/UIManager.h"
#include "Platform/scene/ComponentRegistry.h"

REGISTER_COMPONENT(NotchScreenPanel);
REGISTER_COMPONENT(NotchScreenPosition);

void NotchScreenPanel::Awake() {
  RT = &RectTransform::Of(GetNode());
  const UIManager& manager = UIManager::Instance();
  if (manager.IsTerribleResolution()) return;
  const float notch = manager.GetNotchHeight();
  switch (supportNotchType) {
    case SupportNotchType::ReduceTop: RT->SetOffsetMax(RT->OffsetMax() - Vec2(0, notch)); break;
    // Y grows upward, so taking the notch from the lower offset pushes the bottom edge down.
    case SupportNotchType::IncreaseBottom: RT->SetOffsetMin(RT->OffsetMin() - Vec2(0, notch)); break;
  }
}

void NotchScreenPosition::Awake() {
  const UIManager& manager = UIManager::Instance();
  if (manager.IsTerribleResolution()) return;
  RectTransform& rect = RectTransform::Of(GetNode());
  rect.SetAnchoredPosition(rect.AnchoredPosition() - Vec2(0, manager.GetNotchHeight()));
}
