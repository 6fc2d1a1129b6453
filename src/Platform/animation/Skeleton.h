#pragma once

#include <boost/container/small_vector.hpp>

#include "Platform/animation/SkeletonData.h"
#include "Platform/render/Paint.h"
#include "Platform/render/Renderer.h"

namespace Platform {

/// One playing of an animation on a track of a skeleton. Its events are raised while the skeleton updates, never inside
/// the call that plays or replaces it, so there is time to subscribe.
class TrackEntry {
public:
  const std::string& Name() const { return animation->name; }
  float Duration() const { return animation->clip.length; }
  bool Loops() const { return head.Loops(); }
  /// Whether it has reached its end at least once.
  bool IsComplete() const { return laps > 0; }

  /// How long it takes to blend in from the entry before it.
  float mixSeconds = 0;
  float speed = 1;

  Event<> onStart;
  /// At the end of every lap. An entry that does not loop then holds its last pose.
  Event<> onComplete;
  /// Another entry has taken the track. `onEnd` follows.
  Event<> onInterrupt;
  /// It has left its track, replaced or cleared.
  Event<> onEnd;

private:
  friend class Skeleton;

  std::shared_ptr<const SkeletonData::Animation> animation;
  Playhead head;
  int laps = 0;
  bool hasStarted = false;
};
using TrackEntryPtr = std::shared_ptr<TrackEntry>;

/// Rigid sprites on a tree of bones, drawn as one item. Animations play on tracks with any numbers; a higher track
/// replaces what a lower one animates. The pose is worked out only when it is drawn or asked for.
///
/// Enabling it with no track playing starts `animation`. Deactivating its node keeps the tracks, unless the node went
/// back to a pool.
class Skeleton : public Renderer {
public:
  /// Starts afresh with other data.
  void SetData(std::shared_ptr<const SkeletonData> value);
  const SkeletonData* Data() const { return data.get(); }
  /// Drops all tracks without their events, puts on the initial `skin` and plays the initial `animation`.
  void Reset();

  bool HasAnimation(std::string_view name) const { return data && data->FindAnimation(name); }
  /// In seconds; 0 for an unknown animation.
  float Duration(std::string_view name) const;
  /// Replaces whatever the track plays or has queued. An unknown name is reported as missing and plays as an animation
  /// of no length, so the entry is never null.
  TrackEntryPtr Play(int track, std::string_view name, bool loops = false);
  /// Plays it when the entry before it has completed.
  TrackEntryPtr Queue(int track, std::string_view name, bool loops = false);
  /// Null for an empty track.
  TrackEntryPtr Current(int track) const;
  void ClearTrack(int track);
  void ClearTracks();

  const Skin* FindSkin(std::string_view name) const { return data ? data->skins.Find(name) : nullptr; }
  /// "default" is the bare skeleton unless the data has such a skin; any other unknown name is reported as missing.
  void SetSkin(std::string_view name);
  /// Wears a copy, so set it again after changing it.
  void SetSkin(const Skin& value);

  std::optional<size_t> FindBone(std::string_view name) const { return data ? data->FindBone(name) : std::nullopt; }
  /// Takes the place of the rotation that the bone was written with. Animations still add to it.
  void SetBoneRotation(size_t bone, float degrees);
  /// From the bone's space to the node's.
  Affine BoneTransform(size_t bone);
  /// The area that takes taps, in the bone's space; empty while the bone is bare or hidden.
  Rect BoneBox(size_t bone);

  void Draw(DrawList& list) override;
  void DrawWith(DrawList& list, Paint paint);
  /// No camera sees it while a `SkeletonGraphic` on its node draws it into a canvas.
  bool IsSeenBy(const Camera* camera) const override;

  /// The events of all animations, by name.
  Event<const std::string&> onEvent;

  /// What it begins with.
  std::string skin;
  std::string animation;
  bool loop = true;

  Color color;
  bool flipX = false;
  float speed = 1;
  bool isRealTime = false;

  DESCRIBE_DERIVED(Skeleton, Renderer, data, skin, animation, loop, color, flipX, speed, isRealTime)

private:
  struct Track {
    int number = 0;
    TrackEntryPtr current{};
    /// What `current` blends in from.
    TrackEntryPtr previous{};
    /// One or two wait in place: a special that is made queues its idle after its entrance.
    boost::container::small_vector<TrackEntryPtr, 2> queued{};
  };

  struct Departure {
    TrackEntryPtr entry;
    bool wasInterrupted = false;
  };

  /// A clone starts with none of this, since the entries and their listeners belong to the original.
  struct Playback {
    Playback() = default;
    Playback(const Playback&) {}

    /// In order of their numbers.
    std::vector<Track> tracks;
    std::vector<Departure> departures;
    /// The use of this skeleton that the tracks belong to.
    Lease<Skeleton> user;
  };

  /// A bone as it stands now.
  struct BonePose {
    Vec3& Value(Property property);

    Vec3 position, rotation, scale, alpha, color, active;
    const Sprite* sprite = nullptr;
    Affine transform{};
    Color tint{};
    bool isShown = true;
  };

  void OnEnable() override;
  void Animate() override;

  /// Readies it for its first use, or its first since leaving a pool.
  void Prepare();
  TrackEntryPtr MakeEntry(std::string_view name, bool loops) const;
  Track* FindTrack(int number);
  void Replace(Track& track, TrackEntryPtr entry);
  void Advance(int trackNumber, float seconds);
  void AnnounceDepartures();

  void RefreshPose();
  BonePose RestPose(size_t bone) const;
  void Pose(const TrackEntry& entry, float weight);
  /// Takes what only the leaving entry animates that share of the way back to rest.
  void FadeOut(const TrackEntry& leaving, const TrackEntry& coming, float share);
  const Attachment& AttachmentOf(size_t bone) const;

  std::shared_ptr<const SkeletonData> data;
  Playback playback;
  /// By bone.
  std::vector<std::optional<Attachment>> worn;
  std::vector<float> restRotations;
  std::vector<BonePose> pose;
  bool isPoseStale = true;
};

}  // namespace Platform
