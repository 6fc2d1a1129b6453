#include "Pebblegrid_InGame/level/InGameManager.h"

#include "Pebblegrid_InGame/assist/HintAssistant.h"
#include "Pebblegrid_InGame/assist/ShuffleAssistant.h"
#include "Pebblegrid_InGame/assist/TutorialAssistant.h"
#include "Pebblegrid_InGame/board/BoardManager.h"
#include "Pebblegrid_InGame/board/SlotObject.h"
#include "Pebblegrid_InGame/goals/CollectAssistant.h"
#include "Pebblegrid_InGame/goals/IngameModePanel.h"
#include "Pebblegrid_InGame/level/DynamicBalanceAssistant.h"
#include "Pebblegrid_InGame/level/EventVarAssistant.h"
#include "Pebblegrid_InGame/level/LWRandom.h"
#include "Pebblegrid_InGame/level/ValidateLevel.h"
#include "Pebblegrid_InGame/match/InputAssistant.h"
#include "Pebblegrid_InGame/match/MatchAssistant.h"
#include "Pebblegrid_InGame/match/SwapAssistant.h"
#include "Pebblegrid_InGame/specials/TargetAssistant.h"
#include "Platform/animation/Animator.h"
#include "Platform/core/Log.h"
#include "Platform/core/Time.h"
#include "Platform/scene/Node.h"

namespace Pebblegrid {
namespace {

constexpr int kTimeLimitSeconds = 60;
/// From the board coming to rest to the end of the level.
constexpr float kStopPauseSeconds = 0.25f;
/// No move sets off anything near this long. A board that takes longer cannot come to rest, as when its spawners have
/// one colour left to drop into a column that matches it.
constexpr float kMostUnsettledSeconds = 60;

/// The shake begun last: its shaker, the count of states that the shaker had entered once it began, and its power.
struct BegunShake {
  Ref<Animator> shaker;
  int entered = 0;
  float power = 0;
};
thread_local BegunShake begunShake;

std::string_view Explain(DeadEnd reason) {
  switch (reason) {
    case DeadEnd::Unsettled: return "its board does not come to rest";
    case DeadEnd::NoMove: return "no move is left, and shuffling does not make one";
    case DeadEnd::None: break;
  }
  return "";
}

#ifndef NDEBUG
/// The places, turns and scales of the camera's nodes, which its shake moves.
std::vector<std::tuple<Vec3, float, Vec3>> Placement(Node& camera) {
  std::vector<std::tuple<Vec3, float, Vec3>> placed;
  camera.Walk(Include::Inactive, [&](const Node& node) {
    placed.emplace_back(node.LocalPosition(), node.LocalRotation(), node.LocalScale());
  });
  return placed;
}
#endif

}  // namespace

void InGameManager::InitializeGame(const MapData& data, int randomSeed) {
  ValidateLevel(data);
  EndPreviousPlay();
  LWRandom::ResetAllGlobalRandoms(randomSeed);

  // First in line, so that every other listener of a move sees it spent.
  AddEvent(EventType::Swap, this, &InGameManager::ReduceMoves);
  AddEvent(EventType::Click, this, &InGameManager::ReduceMoves);
  const auto onMove = [this](const EventInfo& info) {
    if (info.isSuccess) unsettledSeconds = 0;
  };
  AddEvent(EventType::Swap, this, onMove);
  AddEvent(EventType::Click, this, onMove);
  levelId = data.id;

  collectAssistant->Initialize();
  hintAssistant->Initialize();
  shuffleAssistant->Initialize();
  targetAssistant->Initialize();
  matchAssistant->delayMatchSlot.clear();

  InitializeMission(data.missions);
  BoardManager::Instance().Initialize(data);
  InitializeGameMode(gameMode, data);
  isPreboosterCreated = false;
  usedIngameBoosterCount->fill(0);
  for (const MissionPtr& mission : missions)
    collectAssistant->AddEvent(mission->block->CollectKey(), this, &InGameManager::OnCollect);

  SetState(GameState::Play);
  tutorialAssistant->Initialize(data.tutorials);
  if (dynamicBalanceAssistant) dynamicBalanceAssistant->Initialize(data.dynamicBalances);
  if (eventVarAssistant) eventVarAssistant->Initialize();
  CreatePreBooster(true);
  StartRoutine(WatchSettling());
}

void InGameManager::EndPreviousPlay() {
  for (Component* runner :
       std::initializer_list<Component*>{this, &BoardManager::Instance(), hintAssistant, inputAssistant, matchAssistant,
                                         swapAssistant, shuffleAssistant, tutorialAssistant})
    if (runner) runner->StopAllRoutines();

  isSuccess = false;
  isGameStopChecking = false;
  deadEnd = DeadEnd::None;
  unsettledSeconds = 0;
  state = GameState::Stop;
  collectAnimationList.clear();
  stopHolds = std::make_shared<int>();
  RemoveAllEvent();
  RemoveAllCustomEvent();
  collectAssistant->RemoveAllEvent();
  collectAssistant->RemoveAllCollectors();
}

void InGameManager::SetState(GameState value) {
  state = value;
  switch (value) {
    case GameState::Play:
      BoardManager::Instance().isInputLock = false;
      isGameStopChecking = false;
      deadEnd = DeadEnd::None;
      unsettledSeconds = 0;
      stopChecker.Stop();
      break;
    case GameState::Pause: break;
    case GameState::Success:
    case GameState::Fail:
      isSuccess = value == GameState::Success;
      if (!isGameStopChecking) stopChecker = StartRoutine(StopWhenSettled());
      break;
    case GameState::Stop: isSuccess ? OnGameClear() : OnGameOver(); break;
  }
  InvokeEvent(EventType::StateChange, {});
}

Routine InGameManager::StopWhenSettled() {
  isGameStopChecking = true;
  BoardManager::Instance().isInputLock = true;
  co_await Seconds(Global::SwapDuration);
  while (!IsGameStoppable()) co_await NextFrame();
  co_await Seconds(kStopPauseSeconds);
  SetState(GameState::Stop);
}

void InGameManager::EndAsDeadEnd(DeadEnd reason) {
  if (deadEnd != DeadEnd::None || reason == DeadEnd::None || state == GameState::Stop) return;
  deadEnd = reason;
  Log::Warning("Level {} ends as {}: {}", levelId, isSuccess ? "won" : "lost", Explain(reason));
  if (state == GameState::Play || state == GameState::Pause) SetState(GameState::Fail);
}

bool InGameManager::IsBoardSettled() const {
  return deadEnd == DeadEnd::Unsettled || BoardManager::Instance().IsBoardStable();
}

Routine InGameManager::WatchSettling() {
  for (;; co_await NextFrame()) {
    const bool isPlaying = state == GameState::Play || state == GameState::Success || state == GameState::Fail;
    // The board's own test, without the conditions of a subclass such as an open popup.
    if (!isPlaying || InGameManager::IsGameStoppable()) {
      unsettledSeconds = 0;
      continue;
    }
    unsettledSeconds += Time::Delta();
    if (unsettledSeconds > kMostUnsettledSeconds) EndAsDeadEnd(DeadEnd::Unsettled);
  }
}

bool InGameManager::IsGameStoppable() {
  if (deadEnd != DeadEnd::None) return true;
  const BoardManager& board = BoardManager::Instance();
  return std::ranges::none_of(collectAnimationList, [](const auto& flights) { return flights.second > 0; }) &&
         stopHolds.use_count() == 1 && board.workingActivates.empty() && board.workingBoosters.empty() &&
         board.IsBoardStable();
}

void InGameManager::OnGameClear() {
  BoardManager& board = BoardManager::Instance();
  if (gameMode == GameMode::MoveLimit && board.firstSlot)
    board.CreateActivate(board.firstSlot->index, Activates::Common_BlockConvert_Param_StageEnd);
}

void InGameManager::InitializeGameMode(GameMode mode, const MapData& data) {
  switch (mode) {
    case GameMode::MoveLimit:
      move = Move(data.moves, [this] { OnMoveChanged(); });
      OnMoveChanged();
      break;
    case GameMode::TimeLimit:
      move = Move(data.moves);
      time = GameTime(kTimeLimitSeconds, [this] { OnTimeChanged(); });
      OnTimeChanged();
      StartRoutine(CountDown());
      break;
    case GameMode::NoLimit: move = Move(data.moves); break;
  }
}

Routine InGameManager::CountDown() {
  while (state != GameState::Play) co_await NextFrame();
  // Each second is taken as it begins, so the level lasts one less than the clock first shows.
  while (time.Value() > 0 && state == GameState::Play) {
    time.SetValue(time.Value() - 1);
    co_await Seconds(1);
  }
}

void InGameManager::OnMoveChanged() {
  if (gameMode == GameMode::MoveLimit) modePanel->UpdateState(move.Count());
  if (move.Count() <= 0 && state != GameState::Success && state != GameState::Stop) SetState(GameState::Fail);
}

void InGameManager::OnTimeChanged() {
  if (gameMode == GameMode::TimeLimit) modePanel->UpdateState(time.Value());
  if (time.Value() <= 0 && state == GameState::Play) SetState(GameState::Fail);
}

void InGameManager::ReduceMoves(const EventInfo& info) {
  if (!info.isSuccess) return;
  InvokeCustomEvent("MoveStart");
  if (gameMode != GameMode::NoLimit) move.SetCount(move.Count() - 1);
  ++move.Total;
  InvokeCustomEvent("ReduceMoves");
}

void InGameManager::InvokeEvent(EventType type, const EventInfo& info) {
  ++raisedCounts.at(static_cast<size_t>(type));
  EventOf(type).RaiseOnCopy(info);
}

void InGameManager::RemoveAllEvent() {
  for (BoardEvent& event : eventData) event.Clear();
}

void InGameManager::InvokeCustomEvent(const std::string& name, const std::string& param) {
  if (const auto found = customEventData.find(name); found != customEventData.end()) found->second.RaiseOnCopy(param);
}

void InGameManager::RemoveAllCustomEvent() { customEventData.clear(); }

void InGameManager::LogUsedIngameBooster(BoosterType type) {
  if (const auto index = static_cast<size_t>(type); index < usedIngameBoosterCount->size())
    ++(*usedIngameBoosterCount)[index];
}

void InGameManager::CameraShake(float shakePower) {
  float power = Clamp01(shakePower);
  Animator& shaker = *cameraShaker;
  // The bombs of a colour special go off in one moment, hundreds of them: once a shake at least as hard has just
  // begun and not moved on, starting it again would lay the same pose at the same start. A shaker that has entered no
  // state since that shake began shows it still, unfaded (only entering a state fades), at the power it began with:
  // only this sets the power, and parameters go back only as the shaker goes off, which stops its state.
  const bool isSameShake = begunShake.shaker.Get() == &shaker && begunShake.entered == shaker.StatesEntered();
  const bool isBegun =
      shaker.NormalizedTime() == 0 &&
      (isSameShake ? power <= begunShake.power
                   : shaker.IsInState("Shake") && !shaker.IsInTransition() && power <= shaker.GetFloat("ShakePower"));
#ifdef NDEBUG
  if (isBegun) return;
#else
  const bool isBegunAsAsked = shaker.IsInState("Shake") && shaker.NormalizedTime() == 0 && !shaker.IsInTransition() &&
                              power <= shaker.GetFloat("ShakePower");
  if (isBegun != isBegunAsAsked) {
    fmt::print(stderr, "a shake at power {} was taken as {}begun where the shaker says otherwise\n", power,
               isBegun ? "" : "not ");
    std::abort();
  }
  const auto before = isBegun ? Placement(shaker.GetNode()) : decltype(Placement(shaker.GetNode()))();
  const float wasPower = shaker.GetFloat("ShakePower");
#endif
  if (shaker.NormalizedTime() < 1) power = std::max(power, shaker.GetFloat("ShakePower"));
  shaker.SetFloat("ShakePower", power);
  shaker.Play("Shake");
  // A shaker that is off or frozen begins the state only when it comes on.
  if (shaker.IsInState("Shake") && !shaker.IsInTransition())
    begunShake = {.shaker = cameraShaker, .entered = shaker.StatesEntered(), .power = shaker.GetFloat("ShakePower")};
  else
    begunShake = {};
#ifndef NDEBUG
  if (isBegun && (Placement(shaker.GetNode()) != before || shaker.GetFloat("ShakePower") != wasPower ||
                  !shaker.IsInState("Shake") || shaker.NormalizedTime() != 0)) {
    fmt::print(stderr, "a shake begun again at power {} moved the camera\n", power);
    std::abort();
  }
#endif
}

void InGameManager::OnDisable() {
  state = GameState::Stop;
  // The shaker's handle goes with the game.
  begunShake = {};
}

void InGameManager::OnDestroy() {
  RemoveAllEvent();
  MonoSingleton::OnDestroy();
}

}  // namespace Pebblegrid
