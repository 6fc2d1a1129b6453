/*
 * Measures and arranges children in a line, along the line's direction and across it. Both passes
 * turn each child into a request through `Request` and combine the requests in `Total`: sums and
 * gaps along the line, the largest value across it. `Arrange` then divides the room and hands each
 * child its stretch through `PlaceInSlot`.
 */
#include "Platform/ui/LinearLayout.h"

#include "Platform/scene/ComponentRegistry.h"

namespace Platform {

namespace {

/// The requests of the lines being measured, the innermost last: a line measures its children inside its own measure,
/// so each keeps its stretch of the one list on top and gives it back when done.
thread_local std::vector<LayoutSize> measuring;

}  // namespace

REGISTER_COMPONENT(RowLayout);
REGISTER_COMPONENT(ColumnLayout);

bool LinearLayout::ControlsSize(Axis axis) const {
  return axis == Axis::Horizontal ? controlChildWidth : controlChildHeight;
}

LayoutSize LinearLayout::Measure(Axis axis) const {
  const size_t first = measuring.size();
  struct GiveBack {
    size_t first;
    // Runs after the return value is built, and also when a nested measure throws, so the outer
    // line finds its own requests back on top.
    ~GiveBack() { measuring.resize(first); }
  } giveBack{first};
  // `Request` may measure a nested line, which pushes and gives back its own entries before this
  // child's request is pushed, so one line's requests stay contiguous.
  ForEachPlacedChild([&](const RectTransform& child) { measuring.push_back(Request(child, axis)); });
  // The span is taken only after the last push, as a push can move the list's storage.
  const LayoutSize total = Total(std::span(measuring).subspan(first), axis);
  const float border = Along(padding.Total(), axis);
  return {total.min + border, total.preferred + border, total.flexible};
}

void LinearLayout::Arrange(Axis axis) {
  const float room = InnerLength(axis);
  const std::vector<RectTransform*> children = PlacedChildren();
  const std::vector<LayoutSize> requests = Requests(children, axis);

  if (axis != direction) {
    for (size_t i = 0; i < children.size(); ++i) {
      const LayoutSize& request = requests[i];
      // With a room of 100, a minimum of 20 and a preference of 60, a child gets 60, or 100 if
      // flexible. In a room of 10 it gets 20 and sticks out.
      const float length = std::max(request.min, request.flexible > 0 ? room : std::min(room, request.preferred));
      PlaceInSlot(*children[i], axis, AlignedStart(axis, length), length);
    }
    return;
  }

  // Everyone gets their minimum, then the same fraction of the way to what they prefer, then a share of the rest.
  const LayoutSize total = Total(requests, axis);
  // Two children with minimums of 50 and preferences of 100 and 200 total 100 and 300. A room of
  // 200 gives 0.5, so they get 75 and 125.
  const float fraction = InverseLerp(total.min, total.preferred, room);
  // With 60 to spare and flexible values of 1 and 2, the share is 20, which adds 20 and 40.
  const float share = total.flexible > 0 ? std::max(0.f, room - total.preferred) / total.flexible : 0;
  float start = AlignedStart(axis, Lerp(total.min, total.preferred, fraction) + share * total.flexible);
  for (size_t step = 0; step < children.size(); ++step) {
    const size_t i = reverse ? children.size() - 1 - step : step;
    const float length = Lerp(requests[i].min, requests[i].preferred, fraction) + share * requests[i].flexible;
    PlaceInSlot(*children[i], axis, start, length);
    start += length + spacing;
  }
}

LayoutSize LinearLayout::Request(const RectTransform& child, Axis axis) const {
  const float own = Along(child.Size(), axis);
  LayoutSize request = ControlsSize(axis) ? Layout::Measure(child.GetNode(), axis) : LayoutSize{own, own, 0};
  // A larger flexible value of the child's own is kept.
  if (axis == Axis::Horizontal ? expandChildWidth : expandChildHeight)
    request.flexible = std::max(request.flexible, 1.f);
  return request;
}

std::vector<LayoutSize> LinearLayout::Requests(const std::vector<RectTransform*>& children, Axis axis) const {
  std::vector<LayoutSize> requests;
  requests.reserve(children.size());
  for (const RectTransform* child : children) requests.push_back(Request(*child, axis));
  return requests;
}

LayoutSize LinearLayout::Total(std::span<const LayoutSize> requests, Axis axis) const {
  const bool isLinedUp = axis == direction;
  const auto combine = [isLinedUp](float a, float b) { return isLinedUp ? a + b : std::max(a, b); };
  // The count is unsigned, so an empty line must not reach the subtraction.
  const float gaps = isLinedUp && !requests.empty() ? spacing * static_cast<float>(requests.size() - 1) : 0;
  LayoutSize total{gaps, gaps, 0};
  for (const LayoutSize& request : requests)
    total = {combine(total.min, request.min), combine(total.preferred, request.preferred),
             combine(total.flexible, request.flexible)};
  return total;
}

void LinearLayout::PlaceInSlot(RectTransform& child, Axis axis, float start, float length) const {
  // A child of 40 centred in a slot of 100 starts 30 into it.
  const float own = ControlsSize(axis) ? length : Along(child.Size(), axis);
  Place(child, axis, start + (length - own) * Alignment(axis), own);
}

}  // namespace Platform
