#pragma once

#include "Ferrow/level/GameEndInfo.h"
#include "Platform/Prelude.h"
#include "Platform/scene/Template.h"
#include "Platform/ui/kit/Widget.h"

/// The key of a live event that flies from a won level to the event's button in the lobby.
class EvenyKey : public Component {
public:
  Kit::Widget Compose();
  /// One template for every lobby, so that the pool keeps one queue of keys.
  static const Template& MakeTemplate();

  /// Shows the key of that event.
  void Init(GameEndInfo::EventType type);

  Ref<Image> imgItem;
};
