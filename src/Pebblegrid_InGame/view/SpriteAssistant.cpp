/*
 * Applies enabling, masking and sorting orders to all of a view's sprite and skeleton renderers
 * through one joint list. The saved orders match that list by position, so the two must stay in
 * step. There is only one set of saved orders, shared by the lasting changes and the temporary
 * raise. A raise ends by its timer, by a new raise or when the component is disabled.
 */
#include "Pebblegrid_InGame/view/SpriteAssistant.h"

#include "Platform/animation/Skeleton.h"
#include "Platform/render/SpriteRenderer.h"
#include "Platform/scene/ComponentRegistry.h"

namespace Pebblegrid {
namespace {

constexpr int kTemporaryRaise = 50;
constexpr float kTemporaryRaiseSeconds = 1;

template <class T>
T* ElementOrNull(const std::vector<Ref<T>>& list, int index) {
  // With two elements, -1 and 2 both give null. `std::ssize` is signed, so a negative index
  // compares as expected.
  return index >= 0 && index < std::ssize(list) ? list[index].Get() : nullptr;
}

}  // namespace

REGISTER_COMPONENT(SpriteAssistant);

SpriteRenderer* SpriteAssistant::GetSpriteRenderer(int index) const { return ElementOrNull(sr, index); }

Skeleton* SpriteAssistant::GetSkeletonAnimation(int index) const { return ElementOrNull(sk, index); }

const std::vector<Ref<Renderer>>& SpriteAssistant::Renderers() {
  // Built once and then kept, so later changes to `sr` or `sk` are not picked up. Empty references
  // are left out, so an index here may differ from one in `sr`.
  if (renderers.empty()) {
    renderers.assign(sr.begin(), sr.end());
    renderers.insert(renderers.end(), sk.begin(), sk.end());
    std::erase_if(renderers, [](const Ref<Renderer>& renderer) { return !renderer; });
  }
  return renderers;
}

void SpriteAssistant::SetActive(bool on) {
  for (const Ref<Renderer>& renderer : Renderers()) renderer->SetEnabled(on);
}

void SpriteAssistant::SetActive(int index, bool on) { sr.at(index)->SetEnabled(on); }

Sprite SpriteAssistant::GetSprite(std::string_view key) const { return sprites.ValueOr(key); }

void SpriteAssistant::SetSprite(std::string_view key, int index) {
  // The key is looked up first, so with an unknown one the index is not even checked; with a known
  // one, a bad index throws.
  if (const Sprite* sprite = sprites.Find(key)) sr.at(index)->sprite = *sprite;
}

void SpriteAssistant::SetMaskEnable(bool on) {
  for (const Ref<Renderer>& renderer : Renderers())
    renderer->maskInteraction = on ? MaskInteraction::VisibleInsideMask : MaskInteraction::None;
}

void SpriteAssistant::SaveSortingOrders() {
  // Each save replaces the last. If an order of 3 is set to 10 and then raised by 5,
  // `InitSortingOrder` brings back 10, not 3.
  initSortingOrder.clear();
  for (const Ref<Renderer>& renderer : Renderers()) initSortingOrder.push_back(renderer->sortingOrder);
}

void SpriteAssistant::SetSortingOrder(int order) {
  SaveSortingOrders();
  // The list can be used directly, since saving has just built it.
  for (const Ref<Renderer>& renderer : renderers) renderer->sortingOrder = order;
}

void SpriteAssistant::AddSortingOrder(int order) {
  SaveSortingOrders();
  for (const Ref<Renderer>& renderer : renderers) renderer->sortingOrder += order;
}

void SpriteAssistant::InitSortingOrder() {
  // Does nothing before the first save. The saved orders are kept, so it can be called again.
  for (size_t i = 0; i < initSortingOrder.size(); ++i) renderers[i]->sortingOrder = initSortingOrder[i];
}

void SpriteAssistant::SetSortingOrder(int order, int index) {
  // Saves nothing, so a later `InitSortingOrder` may overwrite this order with an older one.
  if (SpriteRenderer* renderer = GetSpriteRenderer(index)) renderer->sortingOrder = order;
}

void SpriteAssistant::SetTemporarySortingOrder() {
  // A raise still running must end before the next one saves: otherwise an order of 3, raised to
  // 53, would be saved as 53 and never come back to 3.
  EndTemporaryRaise();
  sortingCoroutine = StartRoutine(RaiseForAMoment());
}

Routine SpriteAssistant::RaiseForAMoment() {
  isRaised = true;
  AddSortingOrder(kTemporaryRaise);
  co_await Seconds(kTemporaryRaiseSeconds);
  EndTemporaryRaise();
}

void SpriteAssistant::EndTemporaryRaise() {
  sortingCoroutine.Stop();
  // The flag keeps a disabling without a raise from bringing back old orders over ones set on
  // purpose.
  if (std::exchange(isRaised, false)) InitSortingOrder();
}

// A view that goes back to the pool while it is raised must not come out of it raised.
void SpriteAssistant::OnDisable() { EndTemporaryRaise(); }

void SpriteAssistant::SetSkeletonAnimation(std::string_view name) { sk.at(0)->Play(0, name, true); }

void SpriteAssistant::SetSkeletonLoop(bool on) {
  // Plays the current animation again under its own name with the new loop setting; with nothing
  // on track 0, nothing changes.
  if (const TrackEntryPtr current = sk.at(0)->Current(0)) sk[0]->Play(0, current->Name(), on);
}

void SpriteAssistant::SetAlpla(int index, float alpha) { sr.at(index)->color.a = alpha; }

float SpriteAssistant::GetAlpla(int index) const { return GetColor(index).a; }

void SpriteAssistant::SetColor(int index, Color color) { sr.at(index)->color = color; }

Color SpriteAssistant::GetColor(int index) const { return sr.at(index)->color; }

}  // namespace Pebblegrid
