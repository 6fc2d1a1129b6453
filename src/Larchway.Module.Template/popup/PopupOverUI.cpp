/*
 * Takes the top popup's order at the moment the node is enabled; a popup opened later does not
 * move it.
 */
#include "Larchway.Module.Template/popup/PopupOverUI.h"

#include "Larchway.Module.Template/popup/Popup.h"
#include "Larchway.Module.Template/popup/PopupManager.h"
#include "Platform/scene/ComponentRegistry.h"
#include "Platform/ui/Canvas.h"

REGISTER_COMPONENT(PopupOverUI);

void PopupOverUI::Awake() { canvas = GetNode().GetOrAdd<Canvas>(); }

void PopupOverUI::OnEnable() {
  const PopupManager* popups = PopupManager::Find();
  const Popup* top = popups ? popups->GetCurrentPopup() : nullptr;
  if (!top || !canvas) return;
  canvas->overrideSorting = true;
  canvas->sortingLayer = PopupManager::PopupLayer();
  // Over a second popup at order 3 this gives 4, still below a third popup at 5.
  canvas->sortingOrder = top->GetSortingOrder() + 1;
}
