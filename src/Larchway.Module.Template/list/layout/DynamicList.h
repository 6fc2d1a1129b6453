#pragma once

// For layouts only: the scroll view, viewport and content that a recycling list stands in.

#include "Larchway.Module.Template/list/DynamicContentPanel.h"
#include "Platform/ui/kit/Kit.h"

namespace Platform {
class Node;
}

namespace DynamicListWidget {

/// A scroll view along the axis whose viewport is clipped and whose content starts as large as the viewport.
Kit::WidgetOf<ScrollView, Scrollbar> Frame(Axis axis);
/// The viewport of a frame made by `Frame`.
Node& Viewport(const Kit::WidgetBase& frame);

}  // namespace DynamicListWidget

/// A recycling list of type `Panel` on the viewport of a new scroll view. Give it a size, or make it `Wide` or `Tall`.
template <std::derived_from<DynamicContentPanelBase> Panel>
Kit::WidgetOf<ScrollView, Panel> DynamicList(Axis axis) {
  const auto frame = DynamicListWidget::Frame(axis);
  Panel& panel = DynamicListWidget::Viewport(frame).template Add<Panel>();
  panel.contentPanel = frame.Get<ScrollView>().content;
  panel.arrangeType = axis == Axis::Horizontal ? DynamicContentPanelBase::ArrangeType::Horizontal
                                               : DynamicContentPanelBase::ArrangeType::Vertical;
  return Kit::WidgetOf<ScrollView, Panel>(frame.GetNode());
}
