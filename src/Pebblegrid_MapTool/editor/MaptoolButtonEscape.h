#pragma once

#include "Platform/Prelude.h"
#include "Platform/ui/kit/Widget.h"

namespace Pebblegrid::Maptool {

class MaptoolManager;

/// Leaves the test play, by its button ("Escape") or the Escape key.
class MaptoolButtonEscape : public Component {
public:
  Kit::Widget Compose();
  void OnClick();

  /// Set by whoever embeds it.
  Ref<MaptoolManager> maptoolManager;

private:
  void Update() override;
};

}  // namespace Pebblegrid::Maptool
