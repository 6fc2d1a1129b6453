/*
 * Shows the popup's panels and routes the answer to an alert. Show_Alert stores both actions, and
 * a button or the Enter key then leads to Answer, which closes everything before running the
 * chosen one.
 */
#include "Pebblegrid_MapTool/editor/MapToolPopup.h"

#include "Platform/core/Time.h"
#include "Platform/device/Input.h"
#include "Platform/ui/Label.h"

namespace Pebblegrid::Maptool {

void MapToolPopup::Show_Alert(const std::string& desc, Action onOK, Action onNO) {
  txtAlert->SetText(desc);
  onBtnOK = std::move(onOK);
  onBtnNO = std::move(onNO);
  askedInFrame = Time::Frame();
  Show(*Alert);
}

void MapToolPopup::Show_ValidateChecker(const std::string& desc) {
  txtValidate->SetText(desc);
  Show(*ValidateChecker);
}

void MapToolPopup::Show_AutoTester() { Show(*AutoTester); }

void MapToolPopup::Hide() {
  GetNode().SetActive(false);
  // The panels are closed one by one as well, or the next Show would bring back the old ones
  // beside its own.
  for (Node* panel : {AutoTester, ValidateChecker, Alert}) panel->SetActive(false);
  onBtnOK = nullptr;
  onBtnNO = nullptr;
}

void MapToolPopup::Update() {
  // The Enter that ends an edit may be what raised the question; it must not answer it too.
  if (Alert->IsActiveSelf() && Input::IsKeyDown(Key::Enter) && Time::Frame() != askedInFrame) OnClickOK();
}

void MapToolPopup::Show(Node& panel) {
  panel.SetActive(true);
  GetNode().SetActive(true);
}

// The action is taken by value because Hide empties the stored ones, including the one about to
// run.
void MapToolPopup::Answer(Action action) {
  Hide();
  if (action) action();
}

}  // namespace Pebblegrid::Maptool
