#include "Ferrow/common/PopupCatalogue.h"
#include "Ferrow/common/ui/ScreenShot.h"
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/data/scenes/GameScenes.h"
#include "Ferrow/data/spec/SpecDataManager.h"
#include "Ferrow/level/ContinuousGiftUI.h"
#include "Ferrow/level/FerrowIngameManager.h"
#include "Ferrow/level/FerrowTutorialAssistant.h"
#include "Ferrow/level/IngameBoosterButton.h"
#include "Larchway.Module.Template/popup/PopupManager.h"
#include "Larchway.Module.Template/scene/E_SCENE.h"
#include "Platform/core/Time.h"
#include "Platform/device/Input.h"
#include "Platform/scene/Node.h"
#include "Platform/ui/RectTransform.h"
#include "Platform/ui/kit/Compose.h"
#include "Platform/ui/kit/Kit.h"
#include "gallery/BoardShot.h"
#include "gallery/LobbyShot.h"
#include "support/board/BoardPointer.h"
#include "support/platform/Frames.h"

namespace {

constexpr float kFrameSeconds = 1.f / 60;

/// A fresh player at `level`, as the title leaves them.
void SetUpPlayer(int level, int streak = 0) {
  LoadPopupCatalogue();
  PlayerDataManager::LoadLocalData();
  SpecDataManager::Instance().LoadLocalSpecData();
  PlayerDataManager::SetLevel(level);
  PlayerDataManager::SetSuccessCount(streak);
}

void TapAt(Vec2 point) {
  Input::QueuePointerMove(point);
  Input::QueuePointerButton(MouseButton::Left, true);
  StepSeconds(kFrameSeconds);
  Input::QueuePointerButton(MouseButton::Left, false);
  StepSeconds(kFrameSeconds);
}

FerrowTutorialAssistant& Tutorial() {
  return dynamic_cast<FerrowTutorialAssistant&>(*FerrowIngameManager::Find()->tutorialAssistant);
}

}  // namespace

/// The board rising over the level's own backdrop, and level 1's two steps: the swap, then the goals.
GALLERY_PAGE(LevelOpening) {
  SetUpPlayer(1);
  OpenGameLevel("levels/1.json");
  StepSeconds(0.05f);
  gallery.Shoot("level-intro");
  StepSeconds(1.6f);
  gallery.Shoot("tutorial-swap");

  FerrowTutorialAssistant& tutorial = Tutorial();
  const Vec2i start = tutorial.CurrentTutorial()->startSlot;
  for (const Vec2i& next : {start + Vec2i(0, 1), start - Vec2i(0, 1)})
    if (tutorial.Allows(start, next)) Pebblegrid::BoardPointer::Swap(start, next);
  if (!StepUntil([&] { return !tutorial.CurrentTutorial(); })) return;
  if (!StepUntil([&] { return tutorial.CurrentTutorial() && tutorial.panel->IsActiveSelf(); })) return;
  StepSeconds(0.3f);
  gallery.Shoot("tutorial-goal");
}

/// Each booster's first level presents its button with an arrow and a hint.
GALLERY_PAGE(BoosterTutorials) {
  const std::pair<int, std::string_view> levels[]{
      {8, "tutorial-hammer"}, {12, "tutorial-darts"}, {14, "tutorial-roller"}, {17, "tutorial-shuffle"}};
  for (const auto& [level, shot] : levels) {
    SetUpPlayer(level);
    OpenGameLevel(fmt::format("levels/{}.json", level));
    StepSeconds(2.4f);
    gallery.Shoot(shot);
  }
  // A tap on the shuffle's copy steps the hint aside until the shuffle is applied.
  FerrowTutorialAssistant& tutorial = Tutorial();
  if (!tutorial.boosterBtn) return;
  TapAt(tutorial.boosterBtn->Get<RectTransform>()->ScreenRect().Center());
  StepSeconds(0.4f);
  gallery.Shoot("tutorial-shuffle-aimed");
}

/// Three levels cleared in a row: the pet brings four specials, over the lobby as the player left it.
GALLERY_PAGE(StreakGift) {
  SetUpPlayer(40, 3);
  GameScenes::Register();
  OpenLobbyScene();
  StepSeconds(1);
  // The player leaves the lobby by its play button, with nothing open: the event popup that its entry chain opened in
  // that second would stand in the lobby's picture and over the level.
  PopupManager::Instance().DeleteAllPopup();
  StepSeconds(kFrameSeconds);
  // The lobby's picture of its background alone, taken as the play button takes it.
  ScreenShot::Instance().SetImage();
  SetUpPlayer(40, 3);
  OpenGameLevel("levels/40.json");
  StepSeconds(1.75f);
  gallery.Shoot("gift-swoop");
  StepSeconds(0.45f);
  gallery.Shoot("gift-drops");
  StepSeconds(1.6f);
  gallery.Shoot("gift-landed");
}

/// The streak gift's gauge in the start popup at each step, from none to the full gift.
GALLERY_PAGE(GiftGauge) {
  SetUpPlayer(40);
  Node& canvas = Kit::MakeCanvas("Canvas");
  Kit::TemplateOf("Backdrop", [] { return Kit::Overlay(Kit::Backdrop()); }).Instantiate(&canvas);
  for (int step = 0; step <= ContinuousGiftUI::kStepCount; ++step) {
    PlayerDataManager::SetSuccessCount(step);
    Node& gauge = Kit::TemplateOf<ContinuousGiftUI>("GiftGauge").Instantiate(&canvas);
    RectTransform::Of(gauge).Pin(Anchor::kTop, {0, -220.f - 220.f * static_cast<float>(step)}, {420, 170});
    gauge.Get<ContinuousGiftUI>()->UpdateState();
  }
  StepSeconds(0.3f);
  gallery.Shoot("gift-gauge-steps");
}
