/*
 * Each frame, stretches the thumb's anchors over the part of the track that matches the part of
 * the content in view.
 */
#include "Platform/ui/controls/Scrollbar.h"

#include "Platform/scene/ComponentRegistry.h"

namespace Platform {
namespace {

constexpr float kShortestThumbShare = 0.1f;

}  // namespace

REGISTER_COMPONENT(Scrollbar);

void Scrollbar::LateUpdate() {
  if (!view || !thumb) return;
  const float share = std::max(kShortestThumbShare, view->VisibleShare(axis));
  thumb->GetNode().SetActive(share < 1);

  Vec2 min{0};
  Vec2 max{1};
  // With a share of 0.25, value 1 spans 0.75 to 1.
  Along(min, axis) = Value() * (1 - share);
  Along(max, axis) = Along(min, axis) + share;
  thumb->SetAnchors(min, max);
}

}  // namespace Platform
