#pragma once

#include "Platform/animation/Ease.h"
#include "Platform/core/Event.h"
#include "Platform/render/Sprite.h"

namespace Platform {

namespace detail {
/// 0.15 s is nine frames, however the two happen to round.
inline constexpr double kClipRoundingSeconds = 1e-5;
}  // namespace detail

/// What a clip or tween can change about a node. Every value is up to three numbers, but for a sprite.
enum class Property : std::uint8_t { Position, Rotation, Scale, Alpha, Color, Size, Fill, Sprite, Active };

/// Keyed changes and timed events: one state of an animator or one animation of a skeleton (docs/animation.md).
struct Clip {
  struct Key {
    float time = 0;
    Vec3 value{0};
    /// How the value arrives from the key before.
    Ease ease = Ease::InOutSine;
  };

  struct Track {
    Vec3 Sample(float time) const;
    const Sprite& SampleSprite(float time) const { return sprites[static_cast<size_t>(Sample(time).x)]; }
    /// Lays the track over `value`: places and turns add to it, scales multiply it and the rest replace it.
    Vec3 Over(const Vec3& value, float time) const;

    std::string path;
    Property property = Property::Position;
    /// At least one, in order of time.
    std::vector<Key> keys;
    /// For a sprite track, whose keys hold places in this list.
    std::vector<Sprite> sprites;
  };

  struct Cue {
    /// Plays the sound, or else raises the event with the name.
    void Fire(const Event<const std::string&>& event) const;

    float time = 0;
    std::string name;
    bool isSound = false;
  };

  /// `otherKeys` are those that the caller reads itself. Throws a `FormatError`.
  static Clip From(const JsonReader& json, std::initializer_list<std::string_view> otherKeys = {});

  bool IsEmpty() const { return length == 0 && tracks.empty() && cues.empty(); }

  std::vector<Track> tracks;
  /// In order of time.
  std::vector<Cue> cues;
  float length = 0;
};

/// How far a clip has played, and which of its cues have been taken.
class Playhead {
public:
  Playhead() = default;
  Playhead(const Clip& clip, bool loops, float startSeconds = 0);

  void Advance(double seconds) { elapsed += seconds; }
  /// It keeps growing after the end.
  double Elapsed() const { return elapsed; }
  /// The time within the clip.
  float Place() const;
  /// How often the end has been reached.
  int Laps() const;
  bool Loops() const { return loops; }
  bool IsOver() const { return !loops && Laps() > 0; }
  /// The next cue that has been passed, or null. Each comes once a lap.
  const Clip::Cue* TakeCue(const Clip& clip);
  /// The elapsed time from which `TakeCue` or `IsOver` next answers otherwise; infinite when neither ever will.
  double NextChange(const Clip& clip) const;
  /// Whether `Advance(seconds)` would leave it short of `change`, in the sums that `TakeCue` and `Laps` make.
  bool StaysBefore(double change, double seconds) const { return elapsed + seconds + kRoundingSeconds < change; }

private:
  static constexpr double kRoundingSeconds = detail::kClipRoundingSeconds;

  double elapsed = 0;
  float length = 0;
  bool loops = false;
  int cueLap = 0;
  size_t nextCue = 0;
};

// Sampled for every animated property in every frame, so kept where the caller can inline them.

inline Vec3 Clip::Track::Sample(float time) const {
  if (time >= keys.back().time) return keys.back().value;
  if (time < keys.front().time) return keys.front().value;
  const Key* next = keys.data() + 1;
  while (next->time <= time) ++next;
  const Key& last = next[-1];
  return LerpUnclamped(last.value, next->value, Eased(next->ease, (time - last.time) / (next->time - last.time)));
}

inline Vec3 Clip::Track::Over(const Vec3& value, float time) const {
  const Vec3 sample = Sample(time);
  if (property == Property::Position || property == Property::Rotation) return value + sample;
  return property == Property::Scale ? value * sample : sample;
}

inline const Clip::Cue* Playhead::TakeCue(const Clip& clip) {
  if (nextCue == clip.cues.size()) {
    if (!loops || clip.cues.empty()) return nullptr;
    nextCue = 0;
    ++cueLap;
  }
  const double due = static_cast<double>(length) * cueLap + clip.cues[nextCue].time;
  return elapsed + kRoundingSeconds >= due ? &clip.cues[nextCue++] : nullptr;
}

inline double Playhead::NextChange(const Clip& clip) const {
  double change = std::numeric_limits<double>::infinity();
  if (nextCue < clip.cues.size())
    change = static_cast<double>(length) * cueLap + clip.cues[nextCue].time;
  else if (loops && !clip.cues.empty())
    change = static_cast<double>(length) * (cueLap + 1) + clip.cues.front().time;
  if (!loops && !IsOver()) change = std::min(change, static_cast<double>(length));
  return change;
}

inline int Playhead::Laps() const {
  if (loops) return static_cast<int>((elapsed + kRoundingSeconds) / length);
  return elapsed + kRoundingSeconds >= length ? 1 : 0;
}

inline float Playhead::Place() const {
  if (IsOver()) return length;
  return static_cast<float>(std::max(elapsed - static_cast<double>(length) * Laps(), 0.0));
}

}  // namespace Platform
