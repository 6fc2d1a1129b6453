#pragma once

#include "Platform/animation/PropertyBinding.h"

namespace Platform {

/// The properties that an animator's clips reach, with the rest value of each that is being animated.
///
/// A pose is made by `Begin`, a `Lay` for each clip from the bottom up, and `Show`. When other code changes a property
/// that is being animated, as when it places a node that it has just activated, the new value becomes the rest value.
///
/// A clip laid `unseen` leaves the places, turns, scales, alphas and colours that it moves at rest: it is only for the
/// picture, and nothing is drawn. A checked build moves them far off instead, so that a run shows anything that reads
/// them.
class AnimatedPose {
public:
  /// Which property each track of a clip reaches.
  struct Wiring {
    /// Whether `Lay` could write anything from this clip.
    bool Lays([[maybe_unused]] bool unseen) const {
#ifdef NDEBUG
      return LaysUnchecked(unseen);
#else
      // A checked build lays every track, unseen or not.
      return laysAny;
#endif
    }
    /// What `Lays` answers in a build without checks.
    bool LaysUnchecked(bool unseen) const { return unseen ? laysUnseen : laysAny; }

    /// By track; negative for none.
    std::vector<int> places;
    /// Each track reaches the channel of its own place in the list, and each of those properties is self-contained.
    bool isInOrder = false;
    bool laysAny = false;
    /// Some track reaches a property that a clip laid unseen still sets.
    bool laysUnseen = false;
  };

  /// Reports tracks that reach nothing as missing content.
  Wiring Wire(const Clip& clip, Node& root);

  void Begin();
  /// `weight` multiplies how far the clip takes each property from what is beneath it.
  void Lay(const Clip& clip, const Wiring& wiring, float time, float weight, bool unseen = false);
  /// Writes what was laid, and returns the rest to rest. `fades` is how far each layer's cross-fade has come.
  void Show(std::span<const float> fades);
  /// Whether `ShowAlone` may pose a clip of this many tracks, whose wiring `isInOrder`: its tracks reach the first
  /// channels in order, and every channel after those, which only other states reach, is at rest. The caller keeps the
  /// two at hand, so that a pose in every frame need not look into the wiring.
  bool CanShowAlone(bool isInOrder, size_t tracks) const { return isInOrder && engagedEnd <= tracks; }
  /// `Begin`, `Lay` at full weight, seen, and `Show` with nothing fading, for a clip that is the only one laid and
  /// whose wiring `CanShowAlone`: each property is read back, laid and written in one pass. The landings and flights of
  /// a drawn board pose so by the thousand in a frame. When the clip `owns` its properties, which nothing else writes
  /// while it plays, a track that held the same key at the last pose, which was this one's, is passed over unread.
  void ShowAlone(const Clip& clip, float time, bool owns = false);

  /// Lets these properties blend from their present values as that layer's cross-fade goes on.
  void FadeFromHere(const Wiring& wiring, int layer);
  void ReturnToRest();
  /// Whether some property is held away from rest, or is being watched for another's change to it. When none is, and
  /// no clip would lay anything, a whole `Begin`, `Lay`s and `Show` change nothing.
  bool IsEngaged() const { return isAnyEngaged; }
  /// After `Begin` and the `Lay`s, the first property that `Show` would write, if any (for checks).
  std::optional<std::string> WouldChange() const;

private:
  static constexpr int kNotFading = -1;

  /// Each channel starts a line of the cache: a pose reads and writes its binding, marks, rest, value and written
  /// value, which come first and fit in that line, while what only cross-fades and sprites use comes after. Posing
  /// hundreds of animators a frame, a channel across two lines cost a second miss.
  struct alignas(64) Channel {
    /// Reads the rest value, or takes over another's change to it.
    void Engage();
    void Write(float fade);
    /// What is written for a pose of `shown`.
    Vec3 Shown(const Vec3& shown) const;

    PropertyBinding binding;
    Property property;
    bool isEngaged = false;
    bool isLaid = false;
    /// Laid unseen by a checked build.
    bool isFarOff = false;
    int fadingLayer = kNotFading;
    Vec3 rest{}, value{}, written{}, fadeStart{};
    Sprite restSprite{}, writtenSprite{};
    const Sprite* sprite = nullptr;
  };
  /// `ShowAlone`'s pass over the tracks, which passes over those that hold the key they held at the last pose.
  template <bool kPassesHeld>
  void ShowAloneTracks(const Clip& clip, float time);
#ifndef NDEBUG
  /// Aborts where something else has changed the property of a channel that an owning clip's pose passes over.
  static void CheckUnwritten(const Channel& channel);
#endif

  std::vector<Channel> channels;
  /// The clip and time of the last pose, while it was a `ShowAlone` and nothing has posed or engaged a channel since.
  const Clip* aloneClip = nullptr;
  float aloneTime = 0;
  /// False only while no channel is engaged.
  bool isAnyEngaged = false;
  /// No channel from this place on is engaged. It may lie beyond the last engaged channel until `Show` counts them
  /// again: a pose that would take every channel from here on to be at rest then goes the long way.
  size_t engagedEnd = 0;
};

}  // namespace Platform
