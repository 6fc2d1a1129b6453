#include "Larchway.Module.Template/popup/PopupOverParticle.h"

#include "Larchway.Module.Template/popup/Popup.h"
#include "Larchway.Module.Template/popup/PopupManager.h"
#include "Platform/animation/ParticleSystem.h"
#include "Platform/scene/ComponentRegistry.h"

REGISTER_COMPONENT(PopupOverParticle);

void PopupOverParticle::Awake() {
  if (!particle) particle = GetNode().Get<ParticleSystem>();
}

void PopupOverParticle::OnEnable() {
  const PopupManager* popups = PopupManager::Find();
  const Popup* top = popups ? popups->GetCurrentPopup() : nullptr;
  if (!top || !particle) return;
  // Popups sort in a band of their own, so the order alone would leave the particles under every one of them.
  particle->sortingLayer = PopupManager::PopupLayer();
  particle->sortingOrder = top->GetSortingOrder();
}
