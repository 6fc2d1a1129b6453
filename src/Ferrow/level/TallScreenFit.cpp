#include "Ferrow/level/TallScreenFit.h"

#include "Pebblegrid_InGame/board/BoardManager.h"
#include "Pebblegrid_InGame/board/Global.h"
#include "Platform/device/Screen.h"
#include "Platform/scene/Camera.h"
#include "Platform/scene/ComponentRegistry.h"
#include "Platform/ui/RectTransform.h"

REGISTER_COMPONENT(TallScreenFit);

namespace {

/// The standard screen's height over its width.
constexpr float kStandardTallness = 1280.f / 720;
/// What a panel or the board leaves free at each side of the screen, as a share of its width.
constexpr float kSideMargin = 0.015f;
/// The board's frame reaches this far past its cells, in cells, on each side.
constexpr float kFrameCells = 0.5f;

float ScaleOf(const RectTransform& rect) { return rect.GetNode().LocalScale().x; }

/// Grows the panel as far as its allowance, the screen's tallness and the screen's width let it.
float Grow(const TallScreenFit::Panel& panel, float tallness) {
  if (!panel.rect) return 1;
  RectTransform& rect = *panel.rect;
  const float width = rect.ScreenRect().width / ScaleOf(rect);
  const float room = static_cast<float>(Screen::Size().x) * (1 - 2 * kSideMargin);
  const float scale = std::max(1.f, std::min({tallness, panel.most, width > 0 ? room / width : 1.f}));
  rect.GetNode().SetLocalScale(Vec3(scale, scale, 1));
  return scale;
}

}  // namespace

float TallScreenFit::Tallness() {
  const Vec2 screen = Screen::Size();
  return screen.x > 0 ? std::max(1.f, screen.y / screen.x / kStandardTallness) : 1;
}

void TallScreenFit::Start() {
  if (boardCamera) restCameraPosition = Vec2(boardCamera->GetNode().LocalPosition());
  for (const Panel& panel : below) restPositions.push_back(panel.rect ? panel.rect->AnchoredPosition() : Vec2(0));
  homeParents.clear();
  const auto home = [this](const Panel& panel) {
    homeParents.emplace_back(panel.rect ? panel.rect->GetNode().Parent() : nullptr);
  };
  home(top);
  for (const Panel& panel : below) home(panel);
  home(bar);
}

bool TallScreenFit::IsAnyPanelAway() const {
  std::size_t i = 0;
  const auto away = [this, &i](const Panel& panel) {
    const Node* parent = panel.rect ? panel.rect->GetNode().Parent() : nullptr;
    const bool isAway = i < homeParents.size() && parent != homeParents[i].Get();
    ++i;
    return isAway;
  };
  bool isAway = away(top);
  for (const Panel& panel : below) isAway = away(panel) || isAway;
  return away(bar) || isAway;
}

bool TallScreenFit::Inputs::IsNear(const Inputs& other) const {
  constexpr float kPixel = 0.5f;
  const auto near = [](Vec2 a, Vec2 b) { return glm::all(glm::lessThanEqual(glm::abs(a - b), Vec2(kPixel))); };
  return near(screen, other.screen) && board == other.board && near(top, other.top) && near(bar, other.bar);
}

TallScreenFit::Inputs TallScreenFit::MeasureInputs() const {
  const auto unscaled = [](const Ref<RectTransform>& rect) {
    return rect ? rect->ScreenRect().Size() / ScaleOf(*rect) : Vec2(0);
  };
  const Pebblegrid::BoardManager* board = Pebblegrid::BoardManager::Find();
  return {.screen = Screen::Size(),
          .board = board ? board->map.size : Vec2i(0),
          .top = unscaled(top.rect),
          .bar = unscaled(bar.rect)};
}

void TallScreenFit::LateUpdate() {
  // Only when something that it depends on changes, such as the panels' first layout: the camera's shake moves the
  // camera in between.
  // A tutorial step that lifts a panel or puts the character over the board leaves the fit as it was: the board stays
  // where the player saw it.
  if (IsAnyPanelAway()) return;
  const Inputs now = MeasureInputs();
  if (now.IsNear(fitted)) return;
  fitted = now;
  fittedBoard = now.board;
  Fit();
}

void TallScreenFit::Fit() {
  const float tallness = Tallness();
  const float topHeight = top.rect ? top.rect->ScreenRect().height / ScaleOf(*top.rect) : 0;
  const float topGrowth = topHeight * (Grow(top, tallness) - 1);
  for (size_t i = 0; i < below.size(); ++i) {
    if (!below[i].rect) continue;
    Grow(below[i], tallness);
    const float units = below[i].rect->ScreenRect().height > 0
                            ? below[i].rect->Size().y * ScaleOf(*below[i].rect) / below[i].rect->ScreenRect().height
                            : 1;
    below[i].rect->SetAnchoredPosition(restPositions[i] - Vec2(0, topGrowth * units));
  }
  Grow(bar, tallness);

  if (!boardFit || !boardCamera) return;
  boardFit->SetLocalScale(Vec3(1));
  boardCamera->GetNode().SetLocalPosition(Vec3(restCameraPosition, boardCamera->GetNode().LocalPosition().z));
  if (tallness <= 1 || fittedBoard.x <= 0) return;

  // The room runs from the bar's top to the lowest of the top panels.
  const Vec2 screen = Screen::Size();
  float ceiling = screen.y;
  if (top.rect) ceiling = std::min(ceiling, top.rect->ScreenRect().y);
  for (const Panel& panel : below)
    if (panel.rect) ceiling = std::min(ceiling, panel.rect->ScreenRect().y);
  const float floor = bar.rect ? bar.rect->ScreenRect().Max().y : 0;
  if (ceiling <= floor) return;

  const float zoom = boardCamera->Zoom();
  const Vec2 board = (Vec2(fittedBoard) + 2 * kFrameCells) * static_cast<float>(Pebblegrid::Global::SlotOffset) * zoom;
  const float fits = std::min(screen.x * (1 - 2 * kSideMargin) / board.x, (ceiling - floor) / board.y);
  const float scale = std::clamp(fits, 1.f, tallness);
  boardFit->SetLocalScale(Vec3(scale, scale, 1));
  // The board's middle is the world's origin; the camera moves so that the origin lies in the middle of the room.
  const float middle = (ceiling + floor) / 2;
  boardCamera->GetNode().SetLocalPosition(
      Vec3(restCameraPosition.x, (screen.y / 2 - middle) / zoom, boardCamera->GetNode().LocalPosition().z));
}
