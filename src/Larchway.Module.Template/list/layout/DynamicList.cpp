#include "Larchway.Module.Template/list/layout/DynamicList.h"

#include "Platform/ui/controls/ScrollView.h"
#include "Platform/ui/kit/Compose.h"
#include "Platform/ui/kit/Pieces.h"

namespace DynamicListWidget {

Kit::WidgetOf<ScrollView, Scrollbar> Frame(Axis axis) {
  const Kit::Widget content(Kit::NewNode("Content"));
  const auto frame = Kit::Scrolling(axis, content);
  // The panel works out the entries' places from the content's size, so it starts as large as the view.
  content.Stretch();
  // Drags between the entries reach the panel too, which passes them on to the view.
  Kit::HitArea(Kit::Widget(Viewport(frame)));
  return frame;
}

Node& Viewport(const Kit::WidgetBase& frame) { return frame.GetNode().Get<ScrollView>()->viewport->GetNode(); }

}  // namespace DynamicListWidget
