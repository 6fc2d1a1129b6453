/*
 * Photographs skeleton animations side by side on a stage with its own camera and gradient. One
 * page walks through the cast and gives each character a picture of all its moods in a grid, the
 * other places a handful of poses by hand. Both place their skeletons through Pose, as children of
 * the stage, and step the clock a little before the picture so that the animations are under way.
 */
#include "Platform/Prelude.h"
#include "Platform/animation/Skeleton.h"
#include "Platform/animation/SkeletonData.h"
#include "Platform/render/GradientBackdrop.h"
#include "Platform/scene/Camera.h"
#include "Platform/scene/Node.h"
#include "gallery/Gallery.h"
#include "support/platform/Frames.h"

namespace {

constexpr const char* kCast[] = {"ravelle", "pumble",  "maple", "bramble", "juniper", "tansy",  "corvin", "hazel",
                                 "pippin",  "saffron", "wren",  "tobin",   "clover",  "fennel", "rowan",  "oskel"};
// Each entry becomes an animation name, as "smile" gives "smile_idle", so its spelling has to
// agree with the skeleton data. The 24 entries fill six rows of four.
constexpr const char* kMoods[] = {"normal", "smile",    "sad",        "surprised", "angry",     "worry",
                                  "wink",   "shock",    "blushing",   "content",   "absurd",    "consider",
                                  "blank",  "facepalm", "embarassed", "moved",     "scared",    "sus",
                                  "walk",   "thinking", "annoyed",    "confused",  "flustered", "panic"};
constexpr int kColumns = 4;
constexpr float kColumnWidth = 170, kRowHeight = 190, kScale = 0.72f;

Node& Stage() {
  Node& stage = Node::Create("Stage");
  stage.Add<Camera>();
  stage.Add<GradientBackdrop>(std::vector{Color::Hex(0xFFD9A0), Color::Hex(0xF08A7A), Color::Hex(0x5B3FA8)});
  return stage;
}

/// One skeleton on the stage, playing `animation` from its start.
Skeleton& Pose(Node& stage, std::string_view data, std::string_view animation, Vec2 at, float scale = 1) {
  Node& node = Node::Create(std::string(animation), &stage);
  node.SetPosition({at.x, at.y, 0});
  node.SetLocalScale(scale);
  Skeleton& skeleton = node.Add<Skeleton>();
  // The data goes in before Play, which names an animation of that data.
  skeleton.SetData(SkeletonData::Load(data));
  skeleton.Play(0, animation, true);
  return skeleton;
}

}  // namespace

// Each story character in every mood of the dialogue stage, one character to a picture.
GALLERY_PAGE(Cast) {
  for (const char* character : kCast) {
    Node& stage = Stage();
    for (size_t mood = 0; mood < std::size(kMoods); ++mood) {
      // The columns stand at -255, -85, 85 and 255, centred on zero, and the rows go down from
      // 500. Mood 6, "wink", has column 2 and row 1, which puts it at 85, 310.
      const Vec2 at{-1.5f * kColumnWidth + static_cast<float>(mood % kColumns) * kColumnWidth,
                    500 - static_cast<float>(mood / kColumns) * kRowHeight};
      Pose(stage, fmt::format("cast/{}", character), fmt::format("{}_idle", kMoods[mood]), at, kScale);
    }
    StepSeconds(0.3f);
    gallery.Shoot(fmt::format("cast-{}", character));
    // The stage takes its skeletons and camera with it, and the frame after lets that settle
    // before the next character's stage is made. Without this, two characters would share a
    // picture.
    stage.Destroy();
    StepFrames();
  }
}

// The level's character in the three moods of the moves left, and the clear popup's celebration.
GALLERY_PAGE(LevelCharacter) {
  Node& stage = Stage();
  // The upper row holds the resting animations of the three moods. The row below holds the Start
  // animations of the first two, each under its own mood.
  Pose(stage, "cast/level_character#idle", "Idle", {-220, 380}, 1.4f);
  Pose(stage, "cast/level_character#danger", "Idle_5move", {0, 380}, 1.4f);
  Pose(stage, "cast/level_character#smile", "Idle", {220, 380}, 1.4f);
  Pose(stage, "cast/level_character#idle", "Start", {-220, 80}, 1.4f);
  Pose(stage, "cast/level_character#danger", "Idle_5move_Start", {0, 80}, 1.4f);
  Pose(stage, "level/clear#celebration", "idle", {0, -300}, 1.2f);
  StepSeconds(0.2f);
  gallery.Shoot("cast-level-character");
}
