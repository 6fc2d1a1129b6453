#pragma once

#include "Platform/Prelude.h"
#include "Platform/ui/kit/Widget.h"

/// The player's stars in the top bar.
class StarPanel : public Component {
public:
  Kit::Widget Compose();

  void RefreshStarText();
  void SetPreStarText(int cnt);

  bool autoText = true;
  Ref<Label> textStar;
  bool isLobby = false;

private:
  void Start() override;
  void OnDestroy() override;
};
