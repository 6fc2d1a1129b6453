/*
 * On a tall screen this pulls the vertical anchors of its RectTransform in to a fixed band, and
 * leaves the horizontal ones as they were.
 */
#include "Larchway.Module.Template/ui/TerribleResolutionPanel.h"

#include "Larchway.Module.Template/ui/UIManager.h"
#include "Platform/scene/ComponentRegistry.h"
#include "Platform/ui/RectTransform.h"

REGISTER_COMPONENT(TerribleResolutionPanel);

void TerribleResolutionPanel::Awake() {
  if (!UIManager::Instance().IsTerribleResolution()) return;
  RectTransform& rect = RectTransform::Of(GetNode());
  rect.SetAnchors({rect.AnchorMin().x, kAnchorMinY}, {rect.AnchorMax().x, kAnchorMaxY});
}
