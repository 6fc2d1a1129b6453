#pragma once

#include "Platform/animation/Clip.h"
#include "Platform/core/OrderedMap.h"

namespace Platform {

/// What a bone shows.
struct Attachment {
  /// The rectangle that the sprite covers, in the bone's space.
  Rect Bounds() const;

  Sprite sprite;
  /// The sprite's own size unless given.
  std::optional<Vec2> size;
  Vec2 offset{0};
  /// The area that takes taps, where that is not the sprite's.
  std::optional<Rect> box;

  DESCRIBE(Attachment, sprite, size, offset, box)
};
/// The fields, or just the id of a sprite.
void ReadJson(const JsonReader& json, Attachment& attachment);

/// Attachments by the name of their bone. Skins can be put together from others, like clothes.
struct Skin {
  /// Takes on all of the other's attachments, in place of any on the same bones.
  void Add(const Skin& other);
  /// Bares every bone that the other dresses.
  void Remove(const Skin& other);
  void Clear() { attachments.clear(); }

  OrderedMap<std::string, Attachment> attachments;
};

/// The bones, skins and animations of a skeleton, which all its instances share (docs/animation.md).
struct SkeletonData {
  struct Bone {
    std::string name;
    /// Its place in `bones`, always before this one.
    std::optional<size_t> parent;
    Vec2 position{0};
    float rotation = 0;
    Vec2 scale{1};
    Color color;
    bool active = true;
    /// Shown unless the skin has another.
    Attachment attachment;
  };

  struct Animation {
    std::string name;
    Clip clip;
    /// The bone of each track.
    std::vector<size_t> bones;
  };

  /// "lobby/room1" is `content/templates/lobby/room1.json`. Throws a `FormatError`.
  static std::shared_ptr<const SkeletonData> Load(std::string_view key);

  std::optional<size_t> FindBone(std::string_view name) const;
  const Animation* FindAnimation(std::string_view name) const;

  /// In the order they are drawn.
  std::vector<Bone> bones;
  OrderedMap<std::string, Skin> skins;
  /// In the order they were written.
  std::vector<Animation> animations;
};
/// The data written in place, or its key.
void ReadJson(const JsonReader& json, std::shared_ptr<const SkeletonData>& data);

}  // namespace Platform
