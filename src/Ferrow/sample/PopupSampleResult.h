/*
 * Declares the result popup, which is opened by Show and answers through an event.
 */
#pragma once

#include "Platform/Prelude.h"
#include "Platform/ui/kit/Widget.h"

/// Says how the sample level ended.
class PopupSampleResult : public Component {
public:
  Kit::Widget Compose();
  void Show(bool isWon);

  // Raised after the popup has hidden itself.
  Event<> onAgain;

private:
  void OnClickAgain();

  Ref<LocalizedLabel> title;
  Ref<LocalizedLabel> description;
  Ref<Image> star;
};
