#pragma once

#include <vector>

#include "Larchway.Module.Template/popup/Popup.h"
#include "Platform/scene/Node.h"
#include "Platform/scene/Template.h"
#include "Platform/ui/kit/Widget.h"

class LogoSlot;

/// The crest picker of the create form: a grid of every crest with the chosen one checked. OK keeps the choice;
/// closing otherwise keeps the crest there was.
class PopupTeamLogo : public Popup {
public:
  PopupTeamLogo();
  Kit::Widget Compose();

  void Init() {}
  void CreateLogo();
  /// Crest `idx` (1-based) is the one marked.
  void OnClickLogo(int idx);
  void OnClickOk();

  Template logoSlot;
  Ref<Node> trParent;
  std::vector<Ref<LogoSlot>> preLogo;
  int selectValue = 1;
  int preSelect = 1;

protected:
  void Start() override;
};
