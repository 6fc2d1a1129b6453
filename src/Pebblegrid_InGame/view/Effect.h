#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "Pebblegrid_InGame/view/SharedSprite.h"
#include "Platform/Prelude.h"
#include "Platform/animation/Animator.h"
#include "Platform/animation/ParticleSystem.h"
#include "Platform/core/Routine.h"
#include "Platform/scene/Node.h"

namespace Pebblegrid {

class SlotObject;

/// A short-lived pooled decoration. It stays hidden for its creation delay, shows for a while and then gives itself
/// back. Its fields keep the values of its last use, so each kind resets its own in `Initialize`.
class Effect : public Component {
public:
  /// Plays the sound and starts `ActivateCoroutine`. The two texts are for the kinds that want them.
  virtual void Initialize(SlotObject* cell, const std::string& parameter, float delay,
                          const std::string& spreadBlockKeyID);
  virtual Routine ActivateCoroutine();
  /// Returns it to the pool.
  virtual void OnDespawn();

  /// Before it shows: shows it at one more place in the world as well, for a kind whose looks are particle systems
  /// and shared sprites alone, such as a piece's burst or a bomb's blast. Each system among its parts throws out its
  /// particles there too, and each shared sprite is drawn there too, as they would be with the effect moved to
  /// `position`.
  void AddPlace(Vec2 position);
  /// The same as `AddPlace` for each of them in their order, with the effect standing where it stands now throughout:
  /// each system and shared sprite takes all of them in one go.
  void AddPlaces(std::span<const Vec2> positions);
  /// Forgets the places that `AddPlace` added in an earlier use.
  void ClearPlaces();

  void PlayCreateSound() const;
  /// Does nothing without an animator.
  void PlayAnimation(std::string_view animationName) const;

  Ref<Animator> animator;
  /// The cell that it was created for, if any.
  Ref<SlotObject> slot;
  /// Seconds for which `activeList` stays hidden.
  float createDelay = 0;
  /// Stays out until its creator despawns it.
  bool isLoop = false;
  /// Seconds that it shows, one wait after the other. Some kinds use `despawndelay` alone as their lifetime.
  float delayTime = 0;
  float despawndelay = 0;
  std::vector<Ref<Node>> activeList;
  std::string createSoundId;
  /// Whether `AddPlace` was called since the last `ClearPlaces`, and the particle systems that it found then.
  bool hasPlaces = false;
  /// A system that `AddPlace` shows elsewhere, with where it was in the world and how far off the effect's own place,
  /// as read at `placedWorld`.
  struct PlacedSystem {
    Ref<ParticleSystem> system;
    Affine toWorld;
    Vec2 offset;
    /// Of `toWorld`, for inverting it at each place.
    float determinant = 0;
  };
  std::vector<PlacedSystem> placedSystems;
  /// Where the effect was in the world when its systems were read.
  Affine placedWorld;
  /// The places that the systems have not been given yet, while they are off (`AddPlace`).
  std::vector<Vec2> waitingPlaces;
  bool holdsPlaces = false;
  /// While `Effect::ActivateCoroutine` waits out the creation delay, after which it hands the waiting places over as
  /// it switches the parts on. A kind with an activation of its own switches them on without that, so its places are
  /// never held.
  bool awaitsActivation = false;
  /// The shared sprites among its parts, found with the systems: each is drawn at every place from the start.
  std::vector<Ref<SharedSprite>> placedSprites;

  DESCRIBE(Effect, animator, isLoop, delayTime, despawndelay, activeList, createSoundId)
};

/// While one lives, the places that `BoardManager::ShowBurst` adds to an effect already shown in the frame wait here,
/// in their order, and go to their effects together (`Effect::AddPlaces`) when it ends, or before the board shows a
/// burst that makes an effect of its own. For the bursts of the bombs that a colour special sets off, hundreds in one
/// step: added one by one, each place went through every system and sprite of the effect between the other work of
/// opening a blast. Only for a step in which nothing moves the effects or looks at their places meanwhile.
class BurstHold {
public:
  BurstHold();
  BurstHold(const BurstHold&) = delete;
  BurstHold& operator=(const BurstHold&) = delete;
  /// Hands over what waits.
  ~BurstHold();

  /// The hold that places wait in, or null.
  static BurstHold* Current();
  void Add(Effect& effect, Vec2 position);
  /// Hands over what waits, in its order.
  void Flush();

private:
  struct Waiting {
    Lease<Effect> effect;
    std::vector<Vec2> places;
#ifndef NDEBUG
    /// Where the effect stood as its first place waited.
    Affine world;
#endif
  };
  std::vector<Waiting> waiting;
  BurstHold* outer = nullptr;
};

}  // namespace Pebblegrid
