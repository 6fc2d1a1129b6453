/*
 * Reads skeletons from JSON, checks them as it goes and keeps one shared copy for each key. Bones
 * come first, because skins and animations name them and an unknown name is refused. Parents and
 * animation tracks are stored as places in the bone list, while skins keep the names. Once read,
 * the data is handed out as const, so skeletons can share it.
 */
#include "Platform/animation/SkeletonData.h"

#include <map>

#include "Platform/core/ProcessState.h"
#include "Platform/core/Record.h"
#include "Platform/scene/TemplateFile.h"

namespace Platform {
namespace {

ProcessState<std::map<std::string, std::shared_ptr<const SkeletonData>, std::less<>>> loaded;

// Relies on Fail not returning, since an empty result would be dereferenced right after it.
size_t RequireBone(const SkeletonData& data, std::string_view name, const JsonReader& at) {
  const std::optional<size_t> bone = data.FindBone(name);
  if (!bone) at.Fail(fmt::format("no bone \"{}\" before this", name));
  return *bone;
}

SkeletonData::Bone ReadBone(const JsonReader& json, const SkeletonData& data) {
  SkeletonData::Bone bone{.name = json["name"].Text()};
  if (data.FindBone(bone.name)) json.Fail("another bone has that name");
  // The data holds just the bones read so far, so a parent has to be written above its children. A
  // bone can't name itself or a later one, which rules out cycles.
  if (const auto parent = json.Find("parent")) bone.parent = RequireBone(data, parent->Text(), *parent);

  std::vector<std::string_view> known = {"name", "parent", "note"};
  // Each key is noted as known even when it is absent, so all reads must come before
  // RefuseUnknownKeys. The attachment's fields are keys of the bone itself.
  const auto read = [&](std::string_view key, auto& field) {
    known.push_back(key);
    if (const auto value = json.Find(key)) Read(*value, field);
  };
  read("position", bone.position);
  read("rotation", bone.rotation);
  read("scale", bone.scale);
  read("color", bone.color);
  read("active", bone.active);
  Attachment::VisitFields([&](std::string_view key, auto field) { read(key, bone.attachment.*field); });
  detail::RefuseUnknownKeys(json, known);
  return bone;
}

SkeletonData::Animation ReadAnimation(const std::string& name, const JsonReader& json, const SkeletonData& data) {
  // A text value is the key of a template file with the clip; anything else is the clip written in
  // place.
  SkeletonData::Animation animation{.name = name,
                                    .clip = Clip::From(json.IsText() ? TemplateFile::Open(json.Text()) : json)};
  for (const Clip::Track& track : animation.clip.tracks) {
    if (track.property == Property::Size || track.property == Property::Fill) json.Fail("a bone has no size or fill");
    // Runs parallel to the clip's tracks: tracks for bones 2, 5 and 2 again give exactly {2, 5,
    // 2}.
    animation.bones.push_back(RequireBone(data, track.path, json));
  }
  return animation;
}

std::shared_ptr<const SkeletonData> ReadData(const JsonReader& json) {
  detail::RefuseUnknownKeys(json, std::array<std::string_view, 4>{"bones", "skins", "animations", "note"});
  SkeletonData data;
  for (const JsonReader& bone : json["bones"].Elements()) data.bones.push_back(ReadBone(bone, data));
  if (const auto skins = json.Find("skins"))
    for (const auto& [name, skin] : skins->Members()) {
      Read(skin, data.skins[name].attachments);
      // Called for its check alone; the place is looked up when the skin is put on.
      for (const auto& [bone, attachment] : data.skins[name].attachments) RequireBone(data, bone, skin);
    }
  if (const auto animations = json.Find("animations"))
    for (const auto& [name, clip] : animations->Members()) data.animations.push_back(ReadAnimation(name, clip, data));
  return std::make_shared<const SkeletonData>(std::move(data));
}

}  // namespace

Rect Attachment::Bounds() const {
  const Rect bounds = sprite.Bounds(size.value_or(sprite.Size()));
  // The offset moves the rectangle without resizing it: {-10, -10, 20, 20} with offset {3, -2}
  // becomes {-7, -12, 20, 20}.
  return {bounds.x + offset.x, bounds.y + offset.y, bounds.width, bounds.height};
}

void ReadJson(const JsonReader& json, Attachment& attachment) {
  if (json.IsText())
    Read(json, attachment.sprite);
  else
    ReadFields(json, attachment);
}

void Skin::Add(const Skin& other) {
  for (const auto& [bone, attachment] : other.attachments) attachments[bone] = attachment;
}

void Skin::Remove(const Skin& other) {
  // Erasing from the same map that the loop walks through would break the loop.
  if (&other == this) return Clear();
  for (const auto& [bone, attachment] : other.attachments) attachments.erase(bone);
}

std::shared_ptr<const SkeletonData> SkeletonData::Load(std::string_view key) {
  if (const auto found = loaded->find(key); found != loaded->end()) return found->second;
  // The file is read before anything is stored, so a failed read leaves no entry and a later call
  // tries again.
  return loaded->emplace(key, ReadData(TemplateFile::Open(key))).first->second;
}

std::optional<size_t> SkeletonData::FindBone(std::string_view name) const {
  const auto found = std::ranges::find(bones, name, &Bone::name);
  return found == bones.end() ? std::nullopt : std::optional<size_t>(found - bones.begin());
}

// The pointer leads into the list of animations, so whoever keeps it must keep the data alive too,
// as MakeEntry does.
const SkeletonData::Animation* SkeletonData::FindAnimation(std::string_view name) const {
  const auto found = std::ranges::find(animations, name, &Animation::name);
  return found == animations.end() ? nullptr : &*found;
}

void ReadJson(const JsonReader& json, std::shared_ptr<const SkeletonData>& data) {
  // Only data loaded by key is shared; data written in place is read into a new copy each time.
  data = json.IsText() ? SkeletonData::Load(json.Text()) : ReadData(json);
}

}  // namespace Platform
