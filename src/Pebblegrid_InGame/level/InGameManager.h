#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Pebblegrid_InGame/board/BlockKey.h"
#include "Pebblegrid_InGame/board/CrushInfo.h"
#include "Pebblegrid_InGame/board/EventInfo.h"
#include "Pebblegrid_InGame/board/MonoSingleton.h"
#include "Pebblegrid_InGame/goals/Mission.h"
#include "Pebblegrid_InGame/level/GameState.h"
#include "Pebblegrid_InGame/level/GameTime.h"
#include "Pebblegrid_InGame/level/Move.h"
#include "Pebblegrid_InGame/specials/BoosterType.h"
#include "Pebblegrid_InGame/specials/PreBoosterData.h"
#include "Platform/core/Event.h"
#include "Platform/core/OrderedMap.h"
#include "Platform/core/ProcessState.h"
#include "Platform/core/Routine.h"

namespace Platform {
class Animator;
}

namespace Pebblegrid {

class BlockObject;
class CameraAssistant;
class CollectAssistant;
class DynamicBalanceAssistant;
class EventVarAssistant;
class HintAssistant;
class IngameMissionInfo;
class IngameMissionPanel;
class IngameModePanel;
class InputAssistant;
class MatchAssistant;
class ShuffleAssistant;
class SwapAssistant;
class TargetAssistant;
class TutorialAssistant;
struct CollectInfo;
struct MapData;
struct MissionInfo;

/// One play of a level: its state, its budget of moves or time, its goals, and the events through which the rest of
/// the board and the game follow it. The game derives from it to hear how the level ends.
class InGameManager : public MonoSingleton<InGameManager> {
public:
  using GameState = Pebblegrid::GameState;
  using GameMode = Pebblegrid::GameMode;
  using EventType = Pebblegrid::EventType;

  // State

  /// Starts a play. The one before it ends without notice: every listener is dropped, and every routine of this
  /// manager, the board manager and the assistants is stopped, so subscribe and start yours afterwards. A level that
  /// cannot be played throws a `FormatError` before anything has changed.
  void InitializeGame(const MapData& data, int randomSeed);
  /// `Success` and `Fail` lock the input and lead to `Stop` once the board is at rest; the later of the two counts.
  void SetState(GameState value);
  /// Gives up a play that cannot go on: it is lost as a board without moves is, unless it is won already, and the
  /// board need not come to rest for it to stop. Warns once, naming the level and the reason. `SetState(Play)` lets
  /// the play go on again.
  void EndAsDeadEnd(DeadEnd reason);
  /// Whether the board is at rest, or has been given up on because it does not come to rest.
  bool IsBoardSettled() const;

  /// For the game's start flow; the board never calls it.
  virtual void OnGameStart() {}
  virtual void OnMoveChanged();
  virtual void OnTimeChanged();
  /// Spends a move on a swap that stands or a tap that fired.
  virtual void ReduceMoves(const EventInfo& info);
  /// Whether nothing is left moving, flying or firing.
  virtual bool IsGameStoppable();
  /// The game is not stoppable for as long as the result is kept. It is for work that the board's state does not show
  /// and that may still earn something, such as a flight to an obstacle.
  [[nodiscard]] StopHold HoldStop() const { return stopHolds; }

  // Events. Listeners are called in the order they were added; one removed during a call still hears that call.

  /// Takes what `Event::Subscribe` takes: an owner and its method, or an owner and a callback.
  template <class... Listener>
  Subscription AddEvent(EventType type, Listener&&... listener) {
    return EventOf(type).Subscribe(std::forward<Listener>(listener)...);
  }
  /// Takes an owner, with or without its method.
  template <class... Listener>
  void RemoveEvent(EventType type, Listener&&... listener) {
    EventOf(type).Unsubscribe(std::forward<Listener>(listener)...);
  }
  void InvokeEvent(EventType type, const EventInfo& info);
  void RemoveAllEvent();
  /// How many times the event has been raised. A helper that only needs to know whether it was raised since it last
  /// looked compares counts instead of hearing each raise: a blast raises `DeSpawn` for hundreds of pieces in a frame.
  std::uint64_t RaisedCount(EventType type) const { return raisedCounts[static_cast<size_t>(type)]; }

  /// The same for events known by name, whose listeners take a `const std::string&`. Spending a move raises
  /// "MoveStart" before the count changes and "ReduceMoves" after.
  template <class... Listener>
  Subscription AddCustomEvent(const std::string& name, Listener&&... listener) {
    return customEventData[name].Subscribe(std::forward<Listener>(listener)...);
  }
  template <class... Listener>
  void RemoveCustomEvent(const std::string& name, Listener&&... listener) {
    customEventData[name].Unsubscribe(std::forward<Listener>(listener)...);
  }
  void InvokeCustomEvent(const std::string& name, const std::string& param = {});
  void RemoveAllCustomEvent();

  // Goals

  /// Reports a collected item; see `CollectAssistant::Collect`.
  void Collect(const std::string& key, CollectInfo info, const std::optional<CrushInfo>& crush = {});
  /// Null when no goal has that key.
  MissionPtr GetMissionByCollectKey(std::string_view key) const;
  int GetRemainMissionCount(std::string_view key) const;
  bool IsMissionBlock(const Block& block) const;
  bool IsMissionBlock(const BlockKey& key) const;
  bool IsMissionCountOverZero(const Block& block) const;
  bool IsMissionCountOverZero(const BlockKey& key) const;
  /// Whether every goal is met.
  bool IsAchieve() const;
  /// Raises the goals that this piece counts for.
  void AddMissionCount(const Block& block, int count);
  /// How much work the goals still take.
  int GetRemainMissionCost() const;

  void RefreshMissionUI(std::string_view key);
  void RefreshMissionUI(const MissionPtr& mission);
  IngameMissionInfo* GetMissionInfoUI(std::string_view key) const;
  /// How many items of that key are flying to their goal.
  int GetCollectAnimationCount(std::string_view key) const;
  void StartCollectAnimation(const std::string& key);
  void EndCollectAnimation(const std::string& key);

  // Boosters and camera

  /// Puts the pieces of `preboosters` on the board, one after another.
  void CreatePreBooster(bool withDelay);
  void LogUsedIngameBooster(BoosterType type);
  /// The power runs from 0 to 1. A weak shake does not soften a strong one that is still playing.
  void CameraShake(float shakePower);

  GameState state = GameState::Stop;
  /// Set it before the play starts.
  GameMode gameMode = GameMode::MoveLimit;
  Move move;
  /// Runs in `TimeLimit` only.
  GameTime time;
  bool isSuccess = false;
  bool isGameStopChecking = false;
  /// Why the play was given up, if it was.
  DeadEnd deadEnd = DeadEnd::None;
  OrderedMap<std::string, int> collectAnimationList;
  std::vector<MissionPtr> missions;
  bool isPreboosterCreated = false;
  /// The boosters that the current tutorial is about; the game's booster buttons keep it.
  std::vector<BoosterType> CurrentTutorialBoosterType;

  /// Placed at every start until its owner replaces it.
  static inline ProcessState<std::vector<PreBoosterData>> preboosters;
  /// By `BoosterType`, for the latest play.
  static inline ProcessState<std::array<int, kEnumMembers<BoosterType>.size()>> usedIngameBoosterCount;

  // The scene's wiring.
  Ref<IngameModePanel> modePanel;
  Ref<IngameMissionPanel> missionPanel;
  /// Has the float "ShakePower" and the state "Shake".
  Ref<Animator> cameraShaker;
  Ref<HintAssistant> hintAssistant;
  Ref<TargetAssistant> targetAssistant;
  Ref<InputAssistant> inputAssistant;
  Ref<MatchAssistant> matchAssistant;
  Ref<SwapAssistant> swapAssistant;
  Ref<CollectAssistant> collectAssistant;
  Ref<ShuffleAssistant> shuffleAssistant;
  Ref<CameraAssistant> cameraAssistant;
  Ref<TutorialAssistant> tutorialAssistant;
  /// These two may be absent.
  Ref<DynamicBalanceAssistant> dynamicBalanceAssistant;
  Ref<EventVarAssistant> eventVarAssistant;

protected:
  /// Sets up the budget.
  virtual void InitializeGameMode(GameMode mode, const MapData& data);
  /// A won level has come to rest. With a move budget, the moves left become the end-of-level bonus.
  virtual void OnGameClear();
  /// A lost level has come to rest. `SetState(Play)` continues it.
  virtual void OnGameOver() {}

  void OnDisable() override;
  void OnDestroy() override;

private:
  using BoardEvent = Event<const EventInfo&>;

  BoardEvent& EventOf(EventType type) { return eventData.at(static_cast<size_t>(type)); }

  void EndPreviousPlay();
  Routine StopWhenSettled();
  Routine CountDown();
  /// Gives the play up when the board has not come to rest for too long since the last move.
  Routine WatchSettling();

  void InitializeMission(const std::vector<MissionInfo>& infos);
  void OnCollect(const CollectInfo& info);

  /// What `OnCollect` looked up for a key in a round of the collect assistant's delivery.
  struct CollectRound {
    std::uint64_t round = 0;
    std::string key;
    MissionPtr goal;
    bool hasWidget = false;
    /// Where its flights end, once one has asked.
    std::optional<Vec3> widget;
    /// What its flights call as they land, once one has flown.
    std::shared_ptr<const Action> flightEnd;
  };
  CollectRound collectRound;

  Routine PlacePreBoosters(std::vector<PreBoosterData> requests, bool withDelay);
  std::vector<Lease<BlockObject>> PickPreBoosterTargets(int count);

  std::array<BoardEvent, kEnumMembers<EventType>.size()> eventData;
  std::array<std::uint64_t, kEnumMembers<EventType>.size()> raisedCounts{};
  std::map<std::string, Event<const std::string&>> customEventData;
  RoutineHandle stopChecker;
  /// The record's number, for the warning of a dead end.
  int levelId = 0;
  /// Game seconds since the board was last at rest or a move was made.
  float unsettledSeconds = 0;
  /// Every hold of this play is a copy of it.
  StopHold stopHolds = std::make_shared<int>();
};

}  // namespace Pebblegrid
