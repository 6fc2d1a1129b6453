/*
 * Lays out the curtain's sprites for its width and height, and plays its landings, roll-up and
 * shattering. `SetShape` has to run first: it picks the tag made for the height and keeps the
 * animator, text and node that the other methods use without a check. `RollUp` starts the tag's
 * last animation and waits it out, and `Shatter` then hides that tag and leaves the debris.
 */
#include "Pebblegrid_InGame/obstacles/ObstacleTools.h"
#include "Pebblegrid_InGame/obstacles/overlays/Overlay_Curtain.h"
#include "Platform/animation/ParticleSystem.h"
#include "Platform/animation/Tweens.h"
#include "Platform/core/Routine.h"
#include "Platform/render/SpriteRenderer.h"
#include "Platform/render/TextRenderer.h"
#include "Platform/scene/Node.h"

namespace Pebblegrid {
namespace {

// The view is laid out at twice the board's scale, and these lengths are in its units.
constexpr float kCell = 2 * Global::SlotOffset;
constexpr float kHemHeight = 44;
constexpr float kHemShadowDrop = 5;
constexpr float kRailOverhang = 36;
constexpr float kTagRise = 6;
constexpr float kRolledHeight = 28;
constexpr float kRolledHemY = -5;

constexpr std::string_view kClothParts[] = {"curtain_main", "curtain_folds"};
constexpr std::string_view kHemParts[] = {"curtain_bottom_deco", "curtain_bottom_deco_shadow"};
constexpr std::string_view kValanceParts[] = {"curtain_top_deco", "curtain_top_deco_shadow", "curtain_top",
                                              "curtain_top_shadow"};
constexpr std::string_view kRailParts[] = {"curtain_top_shadow_1", "curtain_top_shadow_2"};

constexpr float kTagBreakSeconds = 0.65f;
constexpr float kRollSeconds = 0.35f;
/// The rail's debris comes in one group for each column, up to so many.
constexpr int kDebrisGroupCount = 10;
/// Where each `BlockColor` is among the sprites of the tag's fragments.
constexpr float kFragmentFrames[kBlockColorCount] = {0.4f, 0.2f, 0, 0.8f, 0.6f, 0.4f};

struct TagSize {
  std::string_view animationHeader;
  std::string_view breakEffect;
};

// Heights 3 to 5 take the small tag, 6 to 8 the medium one and 9 to 11 the large one. The header
// is the front of an animation name, completed with "_Hit" or "_Crush", so its spelling is part of
// that name.
TagSize TagSizeFor(int height) {
  if (height <= 5) return {"Small", "crush_tag_small"};
  if (height > 8) return {"Large", "crush_tag_large"};
  return {"Meddium", "crush_tag_medium"};
}

// Returns a reference, so callers need no check: a missing part throws with its name in the
// message.
Node& Part(const ResourceObject& view, std::string_view name) {
  if (Node* part = (*view.Entity())[name]) return *part;
  throw FormatError(fmt::format("the curtain's view has no \"{}\"", name));
}

// The size is set as a whole, so the height is read back to keep it.
void SetWidth(Node& part, float width) {
  SpriteRenderer& renderer = *part.Get<SpriteRenderer>();
  renderer.size = Vec2(width, renderer.size.value().y);
}

}  // namespace

void Overlay_Curtain::SetShape(ResourceObject& view, Vec2i) {
  ShapeCloth(view);
  ShapeTag(view);
}

void Overlay_Curtain::ShapeCloth(const ResourceObject& view) const {
  const Vec2 size = Vec2(width, height) * kCell;
  // The hem's 44 units come out of the cloth, and the hem is then moved down by the height that is
  // left.
  const float clothHeight = size.y - kHemHeight;
  // Measured from the centre of the bottom row: a height of 3 puts the pivot 2.5 cells up, at the
  // rectangle's top edge.
  Part(view, "pivot").SetLocalPosition({0, size.y - kCell / 2, 0});
  for (const std::string_view name : kClothParts)
    Part(view, name).Get<SpriteRenderer>()->size = Vec2(size.x, clothHeight);
  Part(view, "curtain_main").Get<SpriteRenderer>()->sprite = NamedSprite(view, "Cloth-" + GetBlockColorKey());

  for (const std::string_view name : kHemParts) SetWidth(Part(view, name), size.x);
  for (const std::string_view name : kValanceParts) SetWidth(Part(view, name), size.x);
  for (const std::string_view name : kRailParts) SetWidth(Part(view, name), size.x + kRailOverhang);
  Part(view, "curtain_bottom_deco").SetLocalPosition({0, -clothHeight, 0});
  Part(view, "curtain_bottom_deco_shadow").SetLocalPosition({0, -clothHeight - kHemShadowDrop, 0});
  // Centres the tag over the columns: a width of 4 puts it 1.5 cells from the middle of the first.
  Part(view, "tag_parent").SetLocalPosition({(size.x - kCell) / 2, kTagRise, 0});
}

void Overlay_Curtain::ShapeTag(const ResourceObject& view) {
  // Goes through the tags of all heights, so that a view last shaped for another height does not
  // keep its old tag.
  for (int each = kMinHeight; each <= MaxHeight; ++each) ShowPart(view, fmt::format("tag_h_{}", each), each == height);
  tagAnimator = Part(view, fmt::format("tag_h_{}", height)).Get<Animator>();
  tagAnimationHeaderName = TagSizeFor(height).animationHeader;

  Node& label = Part(view, fmt::format("tag_count_h_{}", height));
  label.SetActive(true);
  countText = label.Get<TextRenderer>();
  // The label's parent carries the tag's coloured sprite, and its position is where `FlightTarget`
  // sends the pieces.
  objCollectTarget = label.Parent();
  objCollectTarget->Get<SpriteRenderer>()->sprite = NamedSprite(view, "Tag-" + GetBlockColorKey());
  objCollectTarget->Find("Piece")->Get<SpriteRenderer>()->sprite = NamedSprite(view, "Piece-" + GetBlockColorKey());
  ShowCount();
}

void Overlay_Curtain::ShowCount() const { countText->text = std::to_string(ShownCount()); }

void Overlay_Curtain::ShowLanding() const {
  if (Effect* flash = ShowEffect("reduce_hp")) flash->GetNode().SetPosition(objCollectTarget->Position());
  tagAnimator->Play(tagAnimationHeaderName + "_Hit");
  Audio::PlaySound("ob_shutter_block_collect");
}

Routine Overlay_Curtain::RollUp() {
  tagAnimator->Play(tagAnimationHeaderName + "_Crush");
  Audio::PlaySound("ob_shutter_break");
  countText->GetNode().SetActive(false);
  // Held as a lease because it is used again after both waits, 0.65 and 0.35 seconds, by which
  // time it may be gone.
  const Lease<Effect> glitter = ShowEffect("crush_1");
  if (glitter) {
    glitter->GetNode().SetParent(objCollectTarget);
    glitter->GetNode().SetLocalPosition(Vec3(0));
  }
  co_await Seconds(kTagBreakSeconds);

  const Vec2 rolled(static_cast<float>(width) * kCell, kRolledHeight);
  // The cloth shrinks to its rolled height at full width while the hem rises, both over the same
  // time, so that they move together.
  for (const std::string_view name : kClothParts) Tweens::Resize(Part(*View(), name), rolled, kRollSeconds);
  for (const std::string_view name : kHemParts) Tweens::MoveLocalY(Part(*View(), name), kRolledHemY, kRollSeconds);
  co_await Seconds(kRollSeconds);
  // Or it would go into the pool inside the view.
  if (glitter) glitter->OnDespawn();
}

void Overlay_Curtain::Shatter() const {
  if (Effect* burst = ShowEffect(TagSizeFor(height).breakEffect)) {
    burst->GetNode().SetPosition(Part(*View(), "tag_parent").Position());
    // The colour's value is the index, so the table has to keep the order of `BlockColor`.
    burst->GetNode().Find("Particle/fragments_2")->Get<ParticleSystem>()->startFrame =
        kFragmentFrames[static_cast<int>(color)];
  }
  if (Effect* debris = ShowEffect("crush_bar")) {
    Node& rail = debris->GetNode();
    rail.SetParent(&Cell()->GetNode());
    // Set after the parent, so that the rail ends up at the valance wherever the cell's own node
    // stands.
    rail.SetPosition(Part(*View(), "curtain_top_deco").Position() + Vec3(Global::SlotOffset / 2, 0, 0));
    // A width of 4 shows groups 1 to 4 and hides 5 to 10; a width above 10 shows all ten.
    for (int group = 1; group <= kDebrisGroupCount; ++group)
      rail.Find(fmt::format("Group{}", group))->SetActive(group <= width);
  }
  tagAnimator->GetNode().SetActive(false);
}

}  // namespace Pebblegrid
