// Where a skeleton's bones stand, and how they are drawn.

#include "Platform/animation/Skeleton.h"
#include "Platform/animation/SkeletonGraphic.h"
#include "Platform/render/DrawList.h"

namespace Platform {

// Returns a reference into the pose, so that callers can write through it. A property without a
// case, Sprite included, lands on `active`; Pose and FadeOut therefore deal with Sprite before
// they ask.
Vec3& Skeleton::BonePose::Value(Property property) {
  switch (property) {
    case Property::Position: return position;
    case Property::Rotation: return rotation;
    case Property::Scale: return scale;
    case Property::Alpha: return alpha;
    case Property::Color: return color;
    default: return active;
  }
}

// What is worn goes before the bone's own attachment. The pose keeps a pointer to the sprite in
// here, so a change of what is worn must mark the pose stale.
const Attachment& Skeleton::AttachmentOf(size_t bone) const {
  return worn[bone] ? *worn[bone] : data->bones[bone].attachment;
}

Skeleton::BonePose Skeleton::RestPose(size_t index) const {
  const SkeletonData::Bone& bone = data->bones[index];
  return {.position = Vec3(bone.position, 0),
          .rotation = Vec3(restRotations[index]),
          .scale = Vec3(bone.scale, 1),
          .alpha = Vec3(bone.color.a),
          .color = {bone.color.r, bone.color.g, bone.color.b},
          .active = Vec3(bone.active ? 1.f : 0.f),
          .sprite = &AttachmentOf(index).sprite};
}

void Skeleton::Pose(const TrackEntry& entry, float weight) {
  const std::vector<Clip::Track>& tracks = entry.animation->clip.tracks;
  const std::vector<size_t>& bones = entry.animation->bones;
  const float time = entry.head.Place();
  for (size_t i = 0; i < tracks.size(); ++i) {
    const Clip::Track& track = tracks[i];
    BonePose& bone = pose[bones[i]];
    if (track.property == Property::Sprite) {
      bone.sprite = &track.SampleSprite(time);
      continue;
    }
    // The x and the y of a bone may be two tracks, and the second must not undo the first.
    Vec3 value = RestPose(bones[i]).Value(track.property);
    // Only the last track of a bone's property writes, with the values of all such tracks
    // gathered. Were each to write, the blend would apply twice: from 0 towards 10 at weight 0.5
    // gives 5, then 7.5.
    bool isLast = true;
    for (size_t other = 0; other < tracks.size(); ++other) {
      if (bones[other] != bones[i] || tracks[other].property != track.property) continue;
      value = tracks[other].Over(value, time);
      isLast = other == i;
    }
    Vec3& shown = bone.Value(track.property);
    // Active is taken whole at any weight, because RefreshPose shows a bone for anything but 0,
    // and a blend would leave fractions.
    if (isLast) shown = weight == 1 || track.property == Property::Active ? value : Lerp(shown, value, weight);
  }
}

// Moves what only the old animation changes towards rest by `share`. Without this it would hold
// the old value for the whole mix and then jump, as the old entry is no longer posed once the mix
// is over.
void Skeleton::FadeOut(const TrackEntry& leaving, const TrackEntry& coming, float share) {
  const SkeletonData::Animation &old = *leaving.animation, &next = *coming.animation;
  for (size_t i = 0; i < old.bones.size(); ++i) {
    const Property property = old.clip.tracks[i].property;
    bool isTakenOver = false;
    for (size_t j = 0; j < next.bones.size(); ++j)
      isTakenOver |= next.bones[j] == old.bones[i] && next.clip.tracks[j].property == property;
    if (isTakenOver || property == Property::Sprite || property == Property::Active) continue;
    Vec3& shown = pose[old.bones[i]].Value(property);
    shown = Lerp(shown, RestPose(old.bones[i]).Value(property), share);
  }
}

void Skeleton::RefreshPose() {
  Prepare();
  // Later calls reuse the pose until something marks it stale again.
  if (!std::exchange(isPoseStale, false)) return;
  pose.clear();
  for (size_t bone = 0; bone < worn.size(); ++bone) pose.push_back(RestPose(bone));

  for (const Track& track : playback.tracks) {
    const TrackEntry& entry = *track.current;
    // With a mix of 0.2 s, 0.05 s in gives 0.25. No mix time counts as fully mixed, which also
    // avoids dividing by zero.
    const float mix = entry.mixSeconds > 0 ? Clamp01(static_cast<float>(entry.head.Elapsed()) / entry.mixSeconds) : 1;
    // The old entry is posed in full first, so that the new one blends from it and not from rest.
    if (track.previous && mix < 1) {
      Pose(*track.previous, 1);
      FadeOut(*track.previous, entry, mix);
    }
    Pose(entry, mix);
  }

  // Parents must stand before their children in the list: a child multiplies by its parent's
  // finished transform and tint, and a hidden parent hides everything below it.
  for (size_t index = 0; BonePose & bone : pose) {
    bone.transform = Affine::From(bone.position, bone.rotation.x, bone.scale);
    bone.tint = {bone.color.x, bone.color.y, bone.color.z, bone.alpha.x};
    bone.isShown = bone.active.x != 0;
    if (const std::optional<size_t> parent = data->bones[index++].parent) {
      bone.transform = pose[*parent].transform * bone.transform;
      bone.tint = pose[*parent].tint * bone.tint;
      bone.isShown = bone.isShown && pose[*parent].isShown;
    }
  }
}

void Skeleton::SetBoneRotation(size_t bone, float degrees) {
  Prepare();
  restRotations.at(bone) = degrees;
  isPoseStale = true;
}

// The flip is applied outside the bone's transform, so it mirrors the skeleton as a whole and not
// each bone in its place.
Affine Skeleton::BoneTransform(size_t bone) {
  RefreshPose();
  return Affine{.xAxis = {flipX ? -1 : 1, 0}} * pose.at(bone).transform;
}

// The box is not moved by BoneTransform, and it follows the attachment, not a sprite that an
// animation shows in its stead. A hidden bone gives an empty one.
Rect Skeleton::BoneBox(size_t bone) {
  RefreshPose();
  if (!pose.at(bone).isShown) return {};
  const Attachment& attachment = AttachmentOf(bone);
  return attachment.box.value_or(attachment.Bounds());
}

void Skeleton::Draw(DrawList& list) { DrawWith(list, {}); }

// With a SkeletonGraphic on the node the canvas draws the skeleton, and a camera would draw it a
// second time.
bool Skeleton::IsSeenBy(const Camera* camera) const {
  return Renderer::IsSeenBy(camera) && !GetNode().Get<SkeletonGraphic>();
}

void Skeleton::DrawWith(DrawList& list, Paint paint) {
  const Color tint = paint.color * color;
  RefreshPose();
  for (size_t index = 0; index < pose.size(); ++index) {
    const BonePose& bone = pose[index];
    if (!bone.isShown || !*bone.sprite || bone.tint.a <= 0) continue;
    // A copy, so that the animated sprite gives the bounds while the attachment itself stays as it
    // was.
    Attachment shown = AttachmentOf(index);
    shown.sprite = *bone.sprite;
    list.SetTransform(GetNode().LocalToWorld() * BoneTransform(index));
    paint.color = bone.tint * tint;
    list.Draw(shown.sprite, shown.Bounds(), paint);
  }
}

}  // namespace Platform
