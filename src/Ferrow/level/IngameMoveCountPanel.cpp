/*
 * Shows the moves left and chooses between the calm and the warning look. UpdateState makes that
 * choice on every change, from the live count during play and from the moves left at the clear
 * afterwards. Initialize and ShowCoinUI prepare and reveal the coin counter that replaces the
 * goals.
 */
#include "Ferrow/level/IngameMoveCountPanel.h"

#include "Ferrow/level/FerrowIngameManager.h"
#include "Ferrow/level/IngameCoinInfo.h"
#include "Platform/animation/Animator.h"
#include "Platform/scene/ComponentRegistry.h"
#include "Platform/ui/Label.h"

REGISTER_COMPONENT(IngameMoveCountPanel);

namespace {

constexpr std::string_view kClearColor = "#FFFFFF";

}  // namespace

void IngameMoveCountPanel::UpdateState(int param) {
  // The base writes the number and its caption.
  Pebblegrid::IngameModePanel::UpdateState(param);
  const std::string number = std::to_string(param);
  if (tmpText) tmpText->SetText(number);
  const FerrowIngameManager* game = FerrowIngameManager::Find();
  // A clear with 8 moves left stays white even as the count passes 5; one with 3 left runs the
  // warning throughout.
  if (game && game->isGameClear) {
    if (tmpTextFx) tmpTextFx->SetText(number);
    // A comfortable clear counts its moves down calmly in white; a close one keeps the warning on to the end.
    if (game->endClearMove > kWarningMoves) {
      ChangeColor(kClearColor);
    } else if (animFive) {
      animFive->Play("Run");
    }
    return;
  }
  // Going back above the limit, say from 4 to 7, returns the animator to "Idle".
  if (param <= kWarningMoves) {
    if (tmpTextFx) tmpTextFx->SetText(number);
    if (animFive) animFive->Play("Run");
  } else if (animFive) {
    animFive->Play("Idle");
  }
}

Vec3 IngameMoveCountPanel::GetUIPosition() { return Pebblegrid::IngameModePanel::GetUIPosition(); }

void IngameMoveCountPanel::ChangeColor(std::string_view html) {
  const std::optional<Color> parsed = Color::Parse(html);
  if (!parsed) return;
  color = *parsed;
  if (tmpText) tmpText->SetTextColor(color);
}

void IngameMoveCountPanel::ShowCoinUI() {
  if (missionUI) missionUI->SetActive(false);
  if (coinUI) coinUI->GetNode().SetActive(true);
}

void IngameMoveCountPanel::Initialize() {
  if (!coinUI) return;
  coinUI->count = 0;
  coinUI->Refresh();
}
