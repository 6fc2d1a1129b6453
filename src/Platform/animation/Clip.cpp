/*
 * Reads clips from JSON and sets up the playhead that runs through them. Clip::From checks the
 * keys, has ReadTrack and ReadCue build the tracks and cues, and then works out the length. Tracks
 * leave here with at least one key and with keys in order of time, and cues are sorted by time;
 * the length and the playhead's starting cue depend on that order.
 */
#include "Platform/animation/Clip.h"

#include "Platform/audio/Audio.h"
#include "Platform/core/Record.h"

namespace Platform {
namespace {

struct PropertyName {
  std::string_view name;
  Property property;
};

// Several names share Position, so ReadValue is also given the name to tell "x" and "y" from a
// whole position.
constexpr PropertyName kPropertyNames[] = {
    {"position", Property::Position}, {"x", Property::Position},   {"y", Property::Position},
    {"rotation", Property::Rotation}, {"scale", Property::Scale},  {"alpha", Property::Alpha},
    {"color", Property::Color},       {"size", Property::Size},    {"fill", Property::Fill},
    {"sprite", Property::Sprite},     {"active", Property::Active}};

Vec3 ReadValue(const JsonReader& json, std::string_view name, Clip::Track& track) {
  if (name == "x") return {Read<float>(json), 0, 0};
  if (name == "y") return {0, Read<float>(json), 0};
  switch (track.property) {
    case Property::Position:
    case Property::Size: return {Read<Vec2>(json), 0};
    case Property::Scale: return {Read<Vec2>(json), 1};
    case Property::Active: return Vec3(json.Bool() ? 1.f : 0.f);
    case Property::Color: {
      const auto color = Read<Color>(json);
      return {color.r, color.g, color.b};
    }
    case Property::Sprite:
      // The key holds only the sprite's index in the track's list: the third sprite read gives the
      // value 2.
      track.sprites.push_back(Read<Sprite>(json));
      return Vec3(static_cast<float>(track.sprites.size() - 1));
    default: return Vec3(Read<float>(json));
  }
}

Clip::Track ReadTrack(std::string_view address, const JsonReader& json) {
  // The last colon splits the address: "body/arm:alpha" is the property alpha at the path
  // "body/arm", while "alpha" alone gets the path ".".
  const size_t colon = address.rfind(':');
  const std::string_view name = colon == address.npos ? address : address.substr(colon + 1);
  const auto* known = std::ranges::find(kPropertyNames, name, &PropertyName::name);
  if (known == std::end(kPropertyNames)) json.Fail("no such property");
  Clip::Track track{.path = std::string(colon == address.npos ? "." : address.substr(0, colon)),
                    .property = known->property};

  const std::vector<JsonReader> entries = json.IsArray() ? json.Elements() : std::vector<JsonReader>();
  // An array whose first entry is not an array is one value, not a list of keys: [1, 2] is a
  // single position, [[0, [1, 2]]] a key at time 0. A single value becomes one key at the default
  // time.
  if (entries.empty() || !entries[0].IsArray()) {
    track.keys.push_back({.value = ReadValue(json, name, track)});
    return track;
  }
  for (const JsonReader& entry : entries) {
    const std::vector<JsonReader> parts = entry.Elements();
    if (parts.size() != 2 && parts.size() != 3) entry.Fail("expected [time, value] or [time, value, ease]");
    Clip::Key key{Read<float>(parts[0]), ReadValue(parts[1], name, track)};
    if (parts.size() == 3) Read(parts[2], key.ease);
    // This overrides a written ease, since there is nothing between two sprite indices or between
    // on and off.
    if (track.property == Property::Sprite || track.property == Property::Active) key.ease = Ease::Step;
    // Equal times pass, so two keys may share a moment.
    if (!track.keys.empty() && key.time < track.keys.back().time) entry.Fail("keys must be in order of time");
    track.keys.push_back(key);
  }
  return track;
}

Clip::Cue ReadCue(const JsonReader& json) {
  const std::vector<JsonReader> parts = json.Elements();
  const bool isSound = parts.size() == 3 && parts[1].Text() == "sound";
  if (parts.size() != 2 && !isSound) json.Fail("expected [time, name] or [time, \"sound\", id]");
  return {Read<float>(parts[0]), parts.back().Text(), isSound};
}

}  // namespace

void Clip::Cue::Fire(const Event<const std::string&>& event) const {
  if (isSound)
    Audio::PlaySound(name);
  else
    event.Raise(name);
}

Clip Clip::From(const JsonReader& json, std::initializer_list<std::string_view> otherKeys) {
  std::vector<std::string_view> known = {"tracks", "events", "length", "note"};
  known.insert(known.end(), otherKeys);
  detail::RefuseUnknownKeys(json, known);

  Clip clip;
  if (const auto tracks = json.Find("tracks"))
    for (const auto& [address, keys] : tracks->Members()) clip.tracks.push_back(ReadTrack(address, keys));
  if (const auto events = json.Find("events"))
    for (const JsonReader& event : events->Elements()) clip.cues.push_back(ReadCue(event));
  // Cues at the same time keep the order in which they were written.
  std::ranges::stable_sort(clip.cues, {}, &Cue::time);

  for (const Track& track : clip.tracks) clip.length = std::max(clip.length, track.keys.back().time);
  if (!clip.cues.empty()) clip.length = std::max(clip.length, clip.cues.back().time);
  // A written length replaces the derived one and may cut off keys, but not cues. With the last
  // key at 0.5 and the last cue at 0.8 the length is 0.8; writing 0.6 fails, and 1 is accepted.
  if (const auto length = json.Find("length")) {
    clip.length = Read<float>(*length);
    if (clip.length < (clip.cues.empty() ? 0 : clip.cues.back().time)) length->Fail("too short for the events");
  }
  return clip;
}

// A clip of no length does not loop, whatever the caller asks. The member is tested below because
// the parameter of the same name may still be true.
Playhead::Playhead(const Clip& clip, bool loops, float startSeconds)
    : elapsed(std::max(startSeconds, 0.f)), length(clip.length), loops(loops && clip.length > 0) {
  if (this->loops) cueLap = Laps();
  // Cues before the starting place are skipped, and one exactly on it stays next: from 0.5, with
  // cues at 0.2 and 0.5, nextCue is 1.
  const float place = Place();
  while (nextCue < clip.cues.size() && clip.cues[nextCue].time < place) ++nextCue;
}

}  // namespace Platform
