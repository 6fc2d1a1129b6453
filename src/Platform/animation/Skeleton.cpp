/*
 * Plays animations on numbered tracks and raises their events, marking the pose stale instead of
 * working it out here. Play, Queue and the clearing calls only change the tracks and note which
 * entries leave. Animate then raises the pending departures, advances each track and lets queued
 * entries take over. Listeners run in the middle of that and may change the tracks, so a track is
 * looked up again by its number after they have run.
 */
#include "Platform/animation/Skeleton.h"

#include "Platform/core/KeptBlocks.h"
#include "Platform/core/Time.h"
#include "Platform/scene/ComponentRegistry.h"

namespace Platform {

REGISTER_COMPONENT(Skeleton);

void Skeleton::SetData(std::shared_ptr<const SkeletonData> value) {
  data = std::move(value);
  Reset();
}

void Skeleton::Reset() {
  playback.tracks.clear();
  playback.departures.clear();
  // Must be set before SetSkin and Play below: both call Prepare, which would call Reset again,
  // without end, while there is no user.
  playback.user = this;
  restRotations.clear();
  if (data)
    for (const SkeletonData::Bone& bone : data->bones) restRotations.push_back(bone.rotation);
  SetSkin(data && !skin.empty() ? std::string_view(skin) : "default");
  if (data && !animation.empty()) Play(0, animation, loop);
}

void Skeleton::Prepare() {
  if (!playback.user) Reset();
}

void Skeleton::OnEnable() {
  Prepare();
  // If Prepare has just reset the skeleton, the animation already plays; this covers tracks that
  // were kept but stand empty, as after ClearTracks.
  if (playback.tracks.empty() && data && !animation.empty()) Play(0, animation, loop);
}

float Skeleton::Duration(std::string_view name) const {
  const SkeletonData::Animation* found = data ? data->FindAnimation(name) : nullptr;
  return found ? found->clip.length : 0;
}

void Skeleton::SetSkin(std::string_view name) {
  const Skin* found = FindSkin(name);
  if (found || name == "default") return SetSkin(found ? *found : Skin());
  Log::Missing("skin", name);
  SetSkin(Skin());
}

void Skeleton::SetSkin(const Skin& value) {
  Prepare();
  worn.assign(data ? data->bones.size() : 0, std::nullopt);
  for (const auto& [name, attachment] : value.attachments)
    if (const std::optional<size_t> bone = FindBone(name)) worn[*bone] = attachment;
  isPoseStale = true;
}

TrackEntryPtr Skeleton::MakeEntry(std::string_view name, bool loops) const {
  auto entry = MakeSharedKept<TrackEntry>();
  if (const SkeletonData::Animation* found = data ? data->FindAnimation(name) : nullptr) {
    // Shares ownership of the whole data while pointing at one animation in it, so the entry stays
    // valid after SetData swaps the data.
    entry->animation = {data, found};
  } else {
    Log::Missing("skeleton animation", name);
    entry->animation = std::make_shared<SkeletonData::Animation>(std::string(name));
  }
  entry->head = Playhead(entry->animation->clip, loops);
  return entry;
}

Skeleton::Track* Skeleton::FindTrack(int number) {
  const auto found = std::ranges::find(playback.tracks, number, &Track::number);
  return found == playback.tracks.end() ? nullptr : &*found;
}

TrackEntryPtr Skeleton::Play(int number, std::string_view name, bool loops) {
  Prepare();
  TrackEntryPtr entry = MakeEntry(name, loops);
  Track* track = FindTrack(number);
  // The insertion keeps the list sorted: with tracks 0 and 2, number 1 goes in before 2. Animate
  // needs that order to find the next track.
  if (!track)
    track = &*playback.tracks.insert(std::ranges::upper_bound(playback.tracks, number, {}, &Track::number), {number});
  // Entries that only waited here were never current, so they go without any event.
  track->queued.clear();
  Replace(*track, entry);
  return entry;
}

TrackEntryPtr Skeleton::Queue(int number, std::string_view name, bool loops) {
  Prepare();
  Track* track = FindTrack(number);
  if (!track) return Play(number, name, loops);
  // Animate stops ticking once a finished track has nothing queued, so it has to be woken to take
  // this entry.
  SetTicking(Tick::Animate, true);
  return track->queued.emplace_back(MakeEntry(name, loops));
}

TrackEntryPtr Skeleton::Current(int number) const {
  const auto found = std::ranges::find(playback.tracks, number, &Track::number);
  return found == playback.tracks.end() ? nullptr : found->current;
}

void Skeleton::Replace(Track& track, TrackEntryPtr entry) {
  // The flag tells replacing from clearing: Play over a running entry leads to onInterrupt and
  // onEnd, ClearTrack to onEnd alone.
  if (track.current) playback.departures.push_back({track.current, entry != nullptr});
  track.previous = std::exchange(track.current, std::move(entry));
  isPoseStale = true;
  SetTicking(Tick::Animate, true);
}

void Skeleton::ClearTrack(int number) {
  Prepare();
  if (Track* track = FindTrack(number)) Replace(*track, nullptr);
  // Animate dereferences the current entry of each track, so a bare track may not stay. The
  // departure still holds the entry for its onEnd.
  std::erase_if(playback.tracks, [](const Track& track) { return !track.current; });
}

void Skeleton::ClearTracks() {
  Prepare();
  while (!playback.tracks.empty()) ClearTrack(playback.tracks.front().number);
}

void Skeleton::Animate() {
  Prepare();
  AnnounceDepartures();
  const float seconds = (isRealTime ? Time::RealDelta() : Time::Delta()) * speed;
  // By number, because a listener may add or clear tracks.
  const std::vector<Track>& tracks = playback.tracks;
  for (auto track = tracks.begin(); track != tracks.end() && IsActiveAndEnabled();) {
    const int number = track->number;
    Advance(number, seconds);
    // While track 3 advances, a listener may add track 5, which still gets its turn in this pass,
    // or track 1, which waits for the next.
    track = std::ranges::upper_bound(tracks, number, {}, &Track::number);
  }
  isPoseStale = true;

  // Blending counts as well: a clip of 0.2 s with mixSeconds 0.5 completes first but keeps the
  // skeleton ticking while Elapsed is below 0.5.
  const auto isBusy = [](const Track& track) {
    const TrackEntry& entry = *track.current;
    return !entry.IsComplete() || entry.Loops() || !track.queued.empty() || entry.head.Elapsed() < entry.mixSeconds;
  };
  if (playback.departures.empty() && std::ranges::none_of(tracks, isBusy)) SetTicking(Tick::Animate, false);
}

void Skeleton::Advance(int number, float seconds) {
  const TrackEntryPtr entry = Current(number);
  const auto isOnTrack = [&] {
    const Track* track = playback.user ? FindTrack(number) : nullptr;
    return track && track->current == entry;
  };
  if (!std::exchange(entry->hasStarted, true)) entry->onStart.Raise();
  // Where the two speeds multiply to less than zero, the entry stands still instead of running
  // backwards.
  entry->head.Advance(std::max(seconds * entry->speed, 0.f));
  isPoseStale = true;
  while (const Clip::Cue* cue = entry->head.TakeCue(entry->animation->clip))
    if (isOnTrack()) cue->Fire(onEvent);

  // One long step may end several laps: going from 0 to 2 raises onComplete once. The count is
  // stored first, so IsComplete already holds for the listener.
  const bool endsLap = entry->laps < entry->head.Laps();
  entry->laps = entry->head.Laps();
  if (endsLap && isOnTrack()) entry->onComplete.Raise();
  // IsOver covers an entry queued after the current one had finished, when no lap ends any more. A
  // looping entry hands over at the end of a lap.
  if (!(endsLap || entry->head.IsOver()) || !isOnTrack()) return;

  Track& track = *FindTrack(number);
  if (track.queued.empty()) return;
  const TrackEntryPtr next = track.queued.front();
  track.queued.erase(track.queued.begin());
  Replace(track, next);
  // Puts the old entry's onEnd before the next one's onStart.
  AnnounceDepartures();
  // Before it is first drawn, since a listener may dress the skeleton for it.
  if (playback.user && Current(number) == next && !std::exchange(next->hasStarted, true)) next->onStart.Raise();
}

void Skeleton::AnnounceDepartures() {
  if (playback.departures.empty()) return;
  // The list's room goes round between the skeletons, whose entries leave by the hundred where a blast makes specials.
  // Nothing of this skeleton is touched after the listeners, which may destroy it.
  thread_local std::vector<Departure> spare;
  // Taken out before any listener runs, so that entries replaced by a listener collect in a
  // separate list and don't disturb this loop.
  std::vector<Departure> leaving = std::exchange(playback.departures, std::move(spare));
  for (const auto& [entry, wasInterrupted] : leaving) {
    if (wasInterrupted) entry->onInterrupt.Raise();
    entry->onEnd.Raise();
  }
  // Emptied before it is kept, or the next skeleton to take the spare list would raise these
  // events again.
  leaving.clear();
  spare = std::move(leaving);
}

}  // namespace Platform
