#pragma once

#include "Platform/Prelude.h"
#include "Platform/core/Event.h"
#include "Platform/scene/Node.h"
#include "Platform/ui/kit/Widget.h"

namespace Pebblegrid::Maptool {

/// The editor's questions, its validation report and the tester's settings. Each `Show_` adds its panel to what is
/// shown. Layouts make it with `Kit::MessagePopup`; the alert's buttons are "Alert/OK", "Alert/NO" and "Alert/Close".
class MapToolPopup : public Component {
public:
  Kit::Widget Compose();

  /// Either answer hides the popup before its action runs, so an action may ask a further question.
  void Show_Alert(const std::string& desc, Action onOK = {}, Action onNO = {});
  void Show_ValidateChecker(const std::string& desc);
  void Show_AutoTester();
  void Hide();
  bool IsShown() const { return GetNode().IsActiveSelf(); }

  void OnClickOK() { Answer(onBtnOK); }
  void OnClickNO() { Answer(onBtnNO); }

  Ref<Node> AutoTester;
  Ref<Node> ValidateChecker;
  Ref<Node> Alert;
  /// Inside `AutoTester`.
  Ref<Node> testerSettingsParent;
  Ref<Label> txtValidate;
  Ref<Label> txtAlert;
  Ref<Button> btnOK;
  Ref<Button> btnNO;
  Ref<Button> btnClose;

private:
  void Update() override;
  void Show(Node& panel);
  void Answer(Action action);

  Action onBtnOK;
  Action onBtnNO;
  std::int64_t askedInFrame = 0;
};

}  // namespace Pebblegrid::Maptool
