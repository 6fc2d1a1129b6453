#include "Pebblegrid_InGame/view/Effect.h"

#include "Pebblegrid_InGame/board/ObjectGenerator.h"
#include "Pebblegrid_InGame/board/SlotObject.h"
#include "Platform/animation/ParticleSystem.h"
#include "Platform/audio/Audio.h"
#include "Platform/scene/ComponentRegistry.h"

namespace Pebblegrid {

REGISTER_COMPONENT(Effect);

void Effect::Initialize(SlotObject* cell, const std::string&, float delay, const std::string&) {
  slot = cell;
  createDelay = delay;
  PlayCreateSound();
  StartRoutine(ActivateCoroutine());
}

Routine Effect::ActivateCoroutine() {
  for (const Ref<Node>& part : activeList) part->SetActive(false);
  co_await Seconds(createDelay);
  for (const Ref<Node>& part : activeList) part->SetActive(true);
  if (isLoop) co_return;
  if (delayTime > 0) co_await Seconds(delayTime);
  if (despawndelay > 0) co_await Seconds(despawndelay);
  OnDespawn();
}

void Effect::OnDespawn() {
  // The parts wait hidden for the next use, which shows them after its delay. Taken from the pool with them showing,
  // the effect would wake and enable them only to disable them again at once: a blast does that for every cell.
  for (const Ref<Node>& part : activeList)
    if (part) part->SetActive(false);
  ObjectGenerator::Instance().UnActiveObject(GetNode(), ObjectGenerator::Parking::NextFrame);
}

void Effect::AddPlace(Vec2 position) {
  // A blast shows one burst at a dozen places or so: room for them is made at once, where the places of a burst new
  // from the pool grew one doubling after another. A burst that comes back keeps its room.
  constexpr size_t kUsualPlaces = 16;
  if (!std::exchange(hasPlaces, true)) {
    placedSystems.clear();
    GetNode().Walk(Include::Inactive, [&](Node& part) {
      if (ParticleSystem* system = part.Get<ParticleSystem>()) {
        placedSystems.emplace_back(system);
        system->copies.reserve(kUsualPlaces);
      }
    });
  }
  // Each system is shown where it would be with the effect at that place: one off the effect's own place keeps its
  // offset at every place.
  const Vec2 origin = GetNode().LocalToWorld().origin;
  for (const Ref<ParticleSystem>& placed : placedSystems) {
    ParticleSystem& system = *placed;
    const Affine& toWorld = system.GetNode().LocalToWorld();
    system.copies.push_back(toWorld.InversePoint(position + (toWorld.origin - origin)));
  }
}

void Effect::ClearPlaces() {
  if (!std::exchange(hasPlaces, false)) return;
  for (const Ref<ParticleSystem>& system : placedSystems)
    if (system) system->copies.clear();
  placedSystems.clear();
}

void Effect::PlayCreateSound() const { Audio::PlaySound(createSoundId); }

void Effect::PlayAnimation(std::string_view animationName) const {
  if (animator) animator->Play(animationName);
}

}  // namespace Pebblegrid
