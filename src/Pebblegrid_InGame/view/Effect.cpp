#include "Pebblegrid_InGame/view/Effect.h"

#include <bit>
#include <cstdint>
#include <stdexcept>

#include "Pebblegrid_InGame/board/ObjectGenerator.h"
#include "Pebblegrid_InGame/board/SlotObject.h"
#include "Platform/animation/ParticleSystem.h"
#include "Platform/audio/Audio.h"
#include "Platform/core/Log.h"
#include "Platform/scene/ComponentRegistry.h"

namespace Pebblegrid {

REGISTER_COMPONENT(Effect);

namespace {

/// The places that an effect holds room for from its first: a blast shows a piece's burst at a few hundred places in
/// one frame, which would otherwise grow the list a step at a time. A pooled effect keeps the room for its later uses.
constexpr size_t kPlacesAtOnce = 256;

bool IsSameMap(const Affine& a, const Affine& b) {
  return a.xAxis == b.xAxis && a.yAxis == b.yAxis && a.origin == b.origin;
}

// Where a system shows a place: where it would be with the effect moved there, so that one off the effect's own place
// keeps its offset at every place. It is `Affine::InversePoint` step for step, to the bit, with the determinant
// worked out once a burst: a colour special's bombs give each of a blast's systems hundreds of places in one frame.
Vec2 CopyOf(const Effect::PlacedSystem& placed, Vec2 position) {
  if (placed.determinant == 0) return {};
  const Affine& map = placed.toWorld;
  const Vec2 point = position + placed.offset;
  const float x = point.x - map.origin.x;
  const float y = point.y - map.origin.y;
  const Vec2 copy{(map.yAxis.y * x - map.yAxis.x * y) / placed.determinant,
                  (map.xAxis.x * y - map.xAxis.y * x) / placed.determinant};
#ifndef NDEBUG
  const Vec2 longWay = map.InversePoint(point);
  const auto bits = [](float value) { return std::bit_cast<std::uint32_t>(value); };
  if (bits(copy.x) != bits(longWay.x) || bits(copy.y) != bits(longWay.y))
    throw std::logic_error("a burst's place differs from the inverse of its system's map");
#endif
  return copy;
}

void ReadPlacedSystems(Effect& effect) {
  effect.placedWorld = effect.GetNode().LocalToWorld();
  for (Effect::PlacedSystem& placed : effect.placedSystems) {
    if (!placed.system) continue;
    const Affine& map = placed.toWorld = placed.system->GetNode().LocalToWorld();
    placed.offset = map.origin - effect.placedWorld.origin;
    placed.determinant = map.xAxis.x * map.yAxis.y - map.yAxis.x * map.xAxis.y;
  }
}

void GiveWaitingPlaces(Effect& effect) {
  if (effect.waitingPlaces.empty()) return;
  for (const Effect::PlacedSystem& placed : effect.placedSystems) {
    if (!placed.system) continue;
    std::vector<Vec2>& copies = placed.system->copies;
    copies.reserve(copies.size() + effect.waitingPlaces.size());
    for (const Vec2& position : effect.waitingPlaces) copies.push_back(CopyOf(placed, position));
  }
  effect.waitingPlaces.clear();
}

}  // namespace

void Effect::Initialize(SlotObject* cell, const std::string&, float delay, const std::string&) {
  slot = cell;
  createDelay = delay;
  PlayCreateSound();
  StartRoutine(ActivateCoroutine());
}

Routine Effect::ActivateCoroutine() {
  awaitsActivation = true;
  for (const Ref<Node>& part : activeList) part->SetActive(false);
  co_await Seconds(createDelay);
  awaitsActivation = false;
#ifndef NDEBUG
  if (!waitingPlaces.empty())
    for (const PlacedSystem& placed : placedSystems)
      if (placed.system && placed.system->GetNode().IsActiveInHierarchy())
        throw std::logic_error("a particle system of " + GetNode().name + " came on before its places were given");
#endif
  GiveWaitingPlaces(*this);
  holdsPlaces = false;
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
  if (!std::exchange(hasPlaces, true)) {
    placedSystems.clear();
    placedSprites.clear();
    holdsPlaces = awaitsActivation;
    if (holdsPlaces) waitingPlaces.reserve(kPlacesAtOnce);
    GetNode().Walk(Include::Inactive, [&](Node& part) {
      if (ParticleSystem* system = part.Get<ParticleSystem>()) {
        placedSystems.push_back({.system = Ref<ParticleSystem>(system)});
        holdsPlaces = holdsPlaces && !part.IsActiveInHierarchy();
      }
      if (SharedSprite* sprite = part.Get<SharedSprite>()) placedSprites.emplace_back(sprite);
    });
    ReadPlacedSystems(*this);
  } else if (!IsSameMap(GetNode().LocalToWorld(), placedWorld)) {
    // Moved since the systems were read: the places so far keep the looks of their own moment.
    GiveWaitingPlaces(*this);
    ReadPlacedSystems(*this);
  }
#ifndef NDEBUG
  for (const PlacedSystem& placed : placedSystems)
    if (placed.system && !IsSameMap(placed.system->GetNode().LocalToWorld(), placed.toWorld))
      throw std::logic_error("a particle system of " + GetNode().name + " moved apart from its effect");
#endif
  // A blast shows one burst at a thousand places or so, each piece's between the hiding of other pieces, which
  // would push the systems out of the cache again and again: while the systems are off, the places wait here and
  // are handed over together as the effect switches them on.
  const Vec2 origin = GetNode().LocalToWorld().origin;
  for (const Ref<SharedSprite>& sprite : placedSprites)
    if (SharedSprite* shown = sprite) shown->AddCopy(position - origin);
  if (holdsPlaces) return waitingPlaces.push_back(position);
  for (const PlacedSystem& placed : placedSystems)
    if (ParticleSystem* system = placed.system) system->copies.push_back(CopyOf(placed, position));
}

void Effect::AddPlaces(std::span<const Vec2> positions) {
  if (positions.empty()) return;
  // The first as ever: it finds the systems, or reads them again where the effect has moved.
  AddPlace(positions.front());
  const std::span<const Vec2> rest = positions.subspan(1);
  if (rest.empty()) return;
  const Vec2 origin = GetNode().LocalToWorld().origin;
  for (const Ref<SharedSprite>& sprite : placedSprites)
    if (SharedSprite* shown = sprite)
      for (const Vec2& position : rest) shown->AddCopy(position - origin);
  if (holdsPlaces) {
    waitingPlaces.insert(waitingPlaces.end(), rest.begin(), rest.end());
    return;
  }
  for (const PlacedSystem& placed : placedSystems) {
    ParticleSystem* system = placed.system;
    if (!system) continue;
    std::vector<Vec2>& copies = system->copies;
    copies.reserve(copies.size() + rest.size());
    for (const Vec2& position : rest) copies.push_back(CopyOf(placed, position));
  }
}

namespace {
thread_local BurstHold* holdingBursts = nullptr;
}  // namespace

BurstHold::BurstHold() : outer(std::exchange(holdingBursts, this)) {}

BurstHold::~BurstHold() {
  holdingBursts = outer;
  try {
    Flush();
  } catch (...) {
    LogCurrentException("bursts");
  }
}

BurstHold* BurstHold::Current() { return holdingBursts; }

void BurstHold::Add(Effect& effect, Vec2 position) {
  if (waiting.empty() || waiting.back().effect.Get() != &effect) {
    waiting.push_back({.effect = &effect, .places = {}});
#ifndef NDEBUG
    waiting.back().world = effect.GetNode().LocalToWorld();
#endif
  }
#ifndef NDEBUG
  if (!IsSameMap(effect.GetNode().LocalToWorld(), waiting.back().world))
    throw std::logic_error("an effect whose places wait moved meanwhile: " + effect.GetNode().name);
#endif
  waiting.back().places.push_back(position);
}

void BurstHold::Flush() {
  // Taken out first: what an effect does with its places does not come back here, but a later hold's could.
  std::vector<Waiting> handed = std::exchange(waiting, {});
  for (const Waiting& each : handed)
    if (Effect* effect = each.effect) effect->AddPlaces(each.places);
}

void Effect::ClearPlaces() {
  waitingPlaces.clear();
  if (!std::exchange(hasPlaces, false)) return;
  for (const PlacedSystem& placed : placedSystems)
    if (placed.system) placed.system->copies.clear();
  for (const Ref<SharedSprite>& sprite : placedSprites)
    if (sprite) sprite->ClearCopies();
  placedSystems.clear();
  placedSprites.clear();
}

void Effect::PlayCreateSound() const {
  // Most effects have none, and an empty id is still looked for among the sounds: a spread starts a thousand effects
  // in a frame.
  if (!createSoundId.empty()) Audio::PlaySound(createSoundId);
}

void Effect::PlayAnimation(std::string_view animationName) const {
  if (animator) animator->Play(animationName);
}

}  // namespace Pebblegrid
