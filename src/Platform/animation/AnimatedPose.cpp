#include "Platform/animation/AnimatedPose.h"

namespace Platform {
namespace {

/// A value that is read back may differ by this much from what was written without anyone having changed it.
constexpr float kTolerance = 1e-3f;

/// The key whose value a track holds at `time`, before its first key or from its last on; null while it moves.
const Clip::Key* HeldKey(const Clip::Track& track, float time) {
  if (time >= track.keys.back().time) return &track.keys.back();
  return time < track.keys.front().time ? &track.keys.front() : nullptr;
}

/// What a clip laid unseen leaves at rest.
bool IsLook(Property property) {
  return property == Property::Position || property == Property::Rotation || property == Property::Scale ||
         property == Property::Alpha || property == Property::Color;
}

}  // namespace

AnimatedPose::Wiring AnimatedPose::Wire(const Clip& clip, Node& root) {
  Wiring wiring;
  wiring.places.reserve(clip.tracks.size());
  // A channel holds two sprites: making room at once spares a fresh animator's first pose a move of each. Later
  // states mostly reach the same properties, so the list is left to grow as it needs.
  if (channels.empty()) channels.reserve(clip.tracks.size());
  for (const Clip::Track& track : clip.tracks) {
    Node* node = root.Find(track.path);
    const PropertyBinding binding = node ? PropertyBinding(*node, track.property) : PropertyBinding();
    if (!binding) {
      Log::Missing(node ? "animated property of" : "animated node", root.name + "/" + track.path);
      wiring.places.push_back(-1);
      continue;
    }
    const auto place = std::ranges::find(channels, binding, &Channel::binding) - channels.begin();
    if (place == std::ssize(channels)) channels.push_back({binding, track.property});
    wiring.places.push_back(static_cast<int>(place));
    wiring.laysAny = true;
    wiring.laysUnseen = wiring.laysUnseen || !IsLook(track.property);
  }
  aloneClip = nullptr;
  wiring.isInOrder = true;
  for (size_t i = 0; i < wiring.places.size(); ++i)
    wiring.isInOrder =
        wiring.isInOrder && wiring.places[i] == static_cast<int>(i) && channels[i].binding.IsSelfContained();
  return wiring;
}

// Engaging and writing are done for every animated property of every animator drawn in every frame: built into the
// loops of the pose, they spare a call and the registers it saves for each.
[[gnu::always_inline]] inline void AnimatedPose::Channel::Engage() {
  if (property == Property::Sprite) {
    if (Sprite now = binding.GetSprite(); !isEngaged || now != writtenSprite) restSprite = writtenSprite = now;
  } else {
    const Vec3 now = binding.Get();
    for (int axis = 0; axis < 3; ++axis)
      if (!isEngaged || std::abs(now[axis] - written[axis]) > kTolerance) rest[axis] = now[axis];
    written = now;
    value = rest;
  }
  isEngaged = true;
}

Vec3 AnimatedPose::Channel::Shown(const Vec3& shown) const {
#ifndef NDEBUG
  // Far enough off to change whatever reads it: a place by a screen, a quarter turn, a scale of three, alpha and colour
  // half way round.
  if (isFarOff && isLaid) {
    if (property == Property::Position) return shown + Vec3(4096, 4096, 0);
    if (property == Property::Rotation) return shown + Vec3(90);
    if (property == Property::Scale) return shown * 3.f;
    return glm::fract(shown + Vec3(0.5f));
  }
#endif
  return shown;
}

[[gnu::always_inline]] inline void AnimatedPose::Channel::Write(float fade) {
  if (fade >= 1) fadingLayer = kNotFading;
  isEngaged = isLaid || fadingLayer != kNotFading;
  if (property == Property::Sprite) {
    writtenSprite = isLaid ? *sprite : restSprite;
    return binding.SetSprite(writtenSprite);
  }
  const Vec3 shown = Shown(fade < 1 && property != Property::Active ? Lerp(fadeStart, value, fade) : value);
  if (std::exchange(written, shown) == shown) return;
  // Written last: activating a node runs hooks, which may play another state and so move this channel. Only that
  // write goes through a copy of the binding; the others are done with it before anything else runs.
  if (property == Property::Active)
    PropertyBinding(binding).Set(shown);
  else
    binding.Set(shown);
}

void AnimatedPose::Begin() {
  aloneClip = nullptr;
  for (Channel& channel : channels) {
    channel.isLaid = channel.isFarOff = false;
    if (channel.isEngaged && channel.binding) channel.Engage();
  }
}

void AnimatedPose::Lay(const Clip& clip, const Wiring& wiring, float time, float weight, bool unseen) {
  for (size_t i = 0; i < wiring.places.size(); ++i) {
    const int place = wiring.places[i];
    if (place < 0 || !channels[place].binding) continue;
    Channel& channel = channels[place];
    const Clip::Track& track = clip.tracks[i];
    if (unseen && IsLook(track.property)) {
#ifdef NDEBUG
      continue;
#else
      channel.isFarOff = true;
#endif
    }
    if (!channel.isEngaged) {
      channel.Engage();
      isAnyEngaged = true;
      engagedEnd = std::max(engagedEnd, static_cast<size_t>(place) + 1);
    }
    channel.isLaid = true;
    if (track.property == Property::Sprite)
      channel.sprite = &track.SampleSprite(time);
    else if (weight == 1 || track.property == Property::Active)
      channel.value = track.Over(channel.value, time);
    else
      channel.value = LerpUnclamped(channel.value, track.Over(channel.value, time), weight);
  }
}

void AnimatedPose::Show(std::span<const float> fades) {
  for (size_t i = 0; i < channels.size(); ++i)
    if (Channel& channel = channels[i]; channel.isEngaged && channel.binding)
      channel.Write(channel.fadingLayer == kNotFading || fades.empty() ? 1 : fades[channel.fadingLayer]);
  // Counted after every write: activating a node may have posed this animator again from inside the loop.
  engagedEnd = channels.size();
  while (engagedEnd > 0 && !channels[engagedEnd - 1].isEngaged) --engagedEnd;
  isAnyEngaged = engagedEnd > 0;
}

// Both passes are built into `ShowAlone`, which the pose of every frame calls: one more call would cost the landings of
// a refill what the rockets save.
template <bool kPassesHeld>
[[gnu::always_inline]] inline void AnimatedPose::ShowAloneTracks(const Clip& clip, float time) {
  // Each channel is reached by the track of its place alone, and writing one moves no other: reading, laying and
  // writing each in turn gives what the three passes give. A channel is engaged once, by `Begin` if it already was,
  // else by `Lay`; its property is neither a sprite nor a switch, and it is laid seen and at the end of any fade, so
  // `Engage`, the lay and `Write` come down to these lines. A piece's animator gathers the channels of all its states:
  // its landing moves the body alone, while its shine, which another state flashes, has long been back at rest. Such
  // channels after the clip's are passed over, as `Show` would; `Begin` would only have cleared their marks.
  bool isAny = false;
  for (size_t i = 0; i < clip.tracks.size(); ++i) {
    const Clip::Track& track = clip.tracks[i];
    if constexpr (kPassesHeld) {
      if (const Clip::Key* held = HeldKey(track, time); held && held == HeldKey(track, aloneTime)) {
#ifndef NDEBUG
        CheckUnwritten(channels[i]);
#endif
        // Whether the channel is still engaged is not read either: an answer of yes only sends a pose with nothing
        // engaged the long way.
        isAny = true;
        continue;
      }
    }
    Channel& channel = channels[i];
    channel.isFarOff = false;
    if (!channel.binding) {
      channel.isLaid = false;
      isAny = isAny || channel.isEngaged;
      continue;
    }
    const Vec3 now = channel.binding.Get();
    for (int axis = 0; axis < 3; ++axis)
      if (!channel.isEngaged || std::abs(now[axis] - channel.written[axis]) > kTolerance)
        channel.rest[axis] = now[axis];
    const Vec3 shown = track.Over(channel.rest, time);
    channel.value = channel.written = shown;
    channel.isLaid = channel.isEngaged = true;
    channel.fadingLayer = kNotFading;
    if (shown != now) channel.binding.Set(shown);
    isAny = true;
  }
  isAnyEngaged = isAny;
  engagedEnd = std::max(engagedEnd, clip.tracks.size());
}

void AnimatedPose::ShowAlone(const Clip& clip, float time, bool owns) {
  // Hundreds of rockets in flight hold their scale and alpha still most of the way: their channels, and what they
  // bind, are not even read then. The landings of a refill own nothing, and their pose stays as short as it was.
  if (owns && aloneClip == &clip)
    ShowAloneTracks<true>(clip, time);
  else
    ShowAloneTracks<false>(clip, time);
  aloneClip = &clip;
  aloneTime = time;
}

#ifndef NDEBUG
void AnimatedPose::CheckUnwritten(const Channel& channel) {
  if (!channel.binding) return;
  const Vec3 now = channel.binding.Get();
  for (int axis = 0; axis < 3; ++axis)
    if (std::abs(now[axis] - channel.written[axis]) > kTolerance) {
      fmt::print(stderr, "property {} was changed by something else while a state that owns it held it still\n",
                 static_cast<int>(channel.property));
      std::abort();
    }
}
#endif

void AnimatedPose::FadeFromHere(const Wiring& wiring, int layer) {
  aloneClip = nullptr;
  for (const int place : wiring.places) {
    if (place < 0 || !channels[place].binding) continue;
    Channel& channel = channels[place];
    channel.Engage();
    isAnyEngaged = true;
    engagedEnd = std::max(engagedEnd, static_cast<size_t>(place) + 1);
    channel.fadeStart = channel.written;
    channel.fadingLayer = layer;
  }
}

std::optional<std::string> AnimatedPose::WouldChange() const {
  for (const Channel& channel : channels) {
    if (!channel.isEngaged || !channel.binding) continue;
    const bool moves = channel.property == Property::Sprite
                           ? (channel.isLaid ? *channel.sprite : channel.restSprite) != channel.writtenSprite
                           : channel.Shown(channel.value) != channel.written;
    if (moves) return fmt::format("property {}", static_cast<int>(channel.property));
  }
  return std::nullopt;
}

void AnimatedPose::ReturnToRest() {
  Begin();
  Show({});
}

}  // namespace Platform
