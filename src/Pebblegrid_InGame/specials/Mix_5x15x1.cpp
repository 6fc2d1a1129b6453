#include "Pebblegrid_InGame/specials/Mix_5x15x1.h"

#include "Pebblegrid_InGame/board/BoardManager.h"
#include "Pebblegrid_InGame/level/InGameManager.h"
#include "Pebblegrid_InGame/view/CameraAssistant.h"
#include "Pebblegrid_InGame/view/Effect.h"
#include "Platform/animation/Tweens.h"
#include "Platform/core/Log.h"
#include "Platform/core/Time.h"
#include "Platform/services/Haptics.h"

namespace Pebblegrid {
namespace {

constexpr float kRingGapSeconds = 0.02f;
/// How close to its end a wait of game time counts as over.
constexpr double kWaitSlackSeconds = 1e-5;

constexpr float kZoomUnits = 30;
/// The camera lets go this long before the build-up ends.
constexpr float kZoomLeadSeconds = 0.5f;
constexpr float kZoomOutSeconds = 0.2f;
/// From letting go to the jolt of the wave.
constexpr float kCalmSeconds = 0.65f;
constexpr float kJoltSeconds = 0.1f;
constexpr int kMaxVibrato = 10;
constexpr float kMaxStrengthUnits = 6;

/// Takes the main camera from its animator, and gives it back as it was, even when a new play cuts the show short.
class CameraLoan {
public:
  explicit CameraLoan(const CameraAssistant& cameras)
      : camera(cameras.MainCam()), animator(cameras.MainCamAnimator()), size(camera->orthographicSize) {
    if (animator) animator->SetEnabled(false);
  }
  CameraLoan(const CameraLoan&) = delete;
  CameraLoan& operator=(const CameraLoan&) = delete;
  ~CameraLoan() {
    zoom.Kill();
    if (camera) camera->orthographicSize = size;
    if (animator) animator->SetEnabled(true);
  }

  /// To so many units less than the size that it had.
  void ZoomIn(float units, float seconds) {
    zoom.Kill();
    zoom = Tweens::Field(*camera, &Camera::orthographicSize, size - units, seconds);
  }

private:
  Ref<Camera> camera;
  Ref<Animator> animator;
  float size;
  Tween zoom;
};

void SetAllCells(SlotObject::SlotState state) {
  for (SlotObject* cell : BoardManager::Instance().slotList) cell->SetState(state, true);
}

/// What the wave does to a cell once its ring is reached: lays the floor that it carries, or hits a piece.
struct RingHit {
  Ref<SlotObject> cell;
  /// Null for the floor.
  BlockPtr piece;
  float effectDelay = 0;
  /// The game time until then.
  double seconds = 0;
};

/// Walks the wave out from ring to ring. Each hit counts its time down the way a wait of its own under a routine of
/// its cell's would, so it lands in the same frame, and goes with its cell if the cell is switched off.
Routine HitInTurn(CrushInfo info, std::vector<RingHit> hits) {
  auto next = hits.begin();
  while (next != hits.end()) {
    co_await NextFrame();
    const float delta = Time::Delta();
    for (auto hit = next; hit != hits.end(); ++hit) {
      hit->seconds -= delta;
      if (hit->cell && !hit->cell->GetNode().IsActiveInHierarchy()) hit->cell = nullptr;
    }
    for (; next != hits.end() && next->seconds <= kWaitSlackSeconds; ++next) {
      // An earlier hit of the same frame may have switched the cell off.
      SlotObject* cell = next->cell;
      if (!cell || !cell->GetNode().IsActiveInHierarchy()) continue;
      info.effectDelay = next->effectDelay;
      try {
        if (next->piece)
          next->piece->CrushIfHittable(info);
        else
          cell->info->SpreadNow(info, false);
      } catch (...) {
        LogCurrentException("colour wave");
      }
    }
  }
}

}  // namespace

Routine Mix_5x15x1::ActivateCoroutine() {
  BoardManager::Instance().isInputLock = true;
  co_await Open();
  SetAllCells(SlotObject::SlotState::Transform);
  DeletePieces();
  co_await ActivateAnimationCoroutine();
  co_await Seconds(CrushInRings());

  SetAllCells(SlotObject::SlotState::Normal);
  Haptics::Play(HapticPreset::HeavyImpact);
  SetStateTransform(false);
  BoardManager::Instance().isInputLock = false;
}

Routine Mix_5x15x1::ActivateAnimationCoroutine() {
  const float seconds = BoardManager::Instance().CreateEffect(slot->index, "5x15x1")->delayTime;
  if (seconds <= 0) co_return;
  InGameManager::Instance().StartRoutine(DoCameraShake(seconds));
  co_await Seconds(seconds);
}

float Mix_5x15x1::CrushInRings() const {
  BoardManager& board = BoardManager::Instance();
  CrushInfo info{.spreadBlock = slot->AnySpreadBlock(), .specialCrush = true};
  const Vec2i size = board.map.size;
  if (!info.spreadBlock) board.AreaSpread(slot->index, {-size.x, size.x}, {-size.y, size.y});

  // The cells sorted into rings by their squared distance, each ring in the order of the cell list. The lists are
  // kept from one wave to the next.
  static std::vector<int> distances;
  static std::vector<int> ringStarts;
  static std::vector<SlotObject*> byRing;
  distances.clear();
  int farthest = 0;
  for (const SlotObject* cell : board.slotList) {
    const Vec2i offset = cell->index - slot->index;
    distances.push_back(offset.x * offset.x + offset.y * offset.y);
    farthest = std::max(farthest, distances.back());
  }
  ringStarts.assign(static_cast<size_t>(farthest) + 2, 0);
  for (const int distance : distances) ++ringStarts[static_cast<size_t>(distance) + 1];
  for (size_t ring = 1; ring < ringStarts.size(); ++ring) ringStarts[ring] += ringStarts[ring - 1];
  byRing.resize(distances.size());
  for (size_t at = 0; at < distances.size(); ++at)
    byRing[static_cast<size_t>(ringStarts[static_cast<size_t>(distances[at])]++)] = board.slotList[at];

  // Each start has moved on to the end of its ring. A crush may start a wave of its own, which then lists afresh.
  std::vector<int> ringEnds = std::exchange(ringStarts, {});
  std::vector<SlotObject*> cells = std::exchange(byRing, {});
  // The first ring goes at once. A wave over a large board would keep a waiting routine for each of the others'
  // cells, so the hits that wait are walked by one routine, in the same order; a piece of a kind with its own
  // `OnCrush` waits in its own, and the hits after it in another walk.
  std::vector<RingHit> waiting;
  const auto walk = [&] {
    if (!waiting.empty()) board.StartRoutine(HitInTurn(info, std::exchange(waiting, {})));
  };
  float ringCount = 0;
  for (int ringStart = 0, distance = 0; distance <= farthest; ++distance) {
    const int ringEnd = ringEnds[static_cast<size_t>(distance)];
    if (ringEnd == ringStart) continue;
    info.effectDelay = kRingGapSeconds * ringCount++;
    for (int at = ringStart; at < ringEnd; ++at) {
      SlotObject& cell = *cells[static_cast<size_t>(at)];
      if (info.effectDelay <= 0) {
        cell.info->OnCrush(info);
        continue;
      }
      // A cell that is switched off starts no routine.
      if (!cell.GetNode().IsActiveInHierarchy()) continue;
      if (info.spreadBlock) waiting.push_back({&cell, nullptr, info.effectDelay, info.effectDelay});
      const BlockObject* piece = cell.HitPiece();
      if (!piece) continue;
      if (piece->info->HasPlainCrush()) {
        waiting.push_back({&cell, piece->info, info.effectDelay, info.effectDelay});
      } else {
        walk();
        piece->info->TakeHit(info, cell);
      }
    }
    ringStart = ringEnd;
  }
  walk();
  ringStarts = std::move(ringEnds);
  byRing = std::move(cells);
  return kRingGapSeconds * ringCount;
}

Routine Mix_5x15x1::DoCameraShake(float duration) {
  InGameManager& game = InGameManager::Instance();
  CameraLoan loan(*game.cameraAssistant);
  const float zoomSeconds = std::max(duration - kZoomLeadSeconds, 0.f);
  game.StartRoutine(ActivateDoShake(game.cameraAssistant->MainCam(), zoomSeconds, kMaxVibrato, kMaxStrengthUnits));
  loan.ZoomIn(kZoomUnits, zoomSeconds);
  co_await Seconds(zoomSeconds);
  loan.ZoomIn(0, kZoomOutSeconds);
  co_await Seconds(kCalmSeconds);
  game.CameraShake(1);
}

Routine Mix_5x15x1::ActivateDoShake(Ref<Camera> camera, float duration, int maxVibrato, float maxStrength) {
  const Vec3 home = camera->GetNode().LocalPosition();
  int vibrato = 0;
  float strength = 1;
  for (; duration > 0; duration -= kJoltSeconds) {
    vibrato = std::min(vibrato + 1, maxVibrato);
    strength = std::min(strength + 1, maxStrength);
    Tweens::ShakePosition(camera->GetNode(), Vec2(strength), kJoltSeconds, {.vibrato = vibrato, .fadesOut = false});
    co_await Seconds(kJoltSeconds);
  }
  Tweens::MoveLocal(camera->GetNode(), home, kJoltSeconds);
}

}  // namespace Pebblegrid
