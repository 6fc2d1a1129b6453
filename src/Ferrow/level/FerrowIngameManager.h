#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Ferrow/data/ItemType.h"
#include "Ferrow/data/net/GamePackets.h"
#include "Ferrow/data/player/UserRows.h"
#include "Ferrow/data/spec/SpecCollectRows.h"
#include "Ferrow/level/GameEndInfo.h"
#include "Ferrow/level/StartLevelRute.h"
#include "Ferrow/services/analytics/AppEventLevelFacts.h"
#include "Pebblegrid_InGame/level/GameJsonData.h"
#include "Pebblegrid_InGame/level/InGameManager.h"
#include "Pebblegrid_InGame/view/BoardBackdrop.h"
#include "Platform/core/DateTime.h"
#include "Platform/core/OrderedMap.h"
#include "Platform/core/ProcessState.h"
#include "Platform/core/Routine.h"
#include "Platform/core/Task.h"
#include "Platform/scene/Node.h"

namespace Pebblegrid {
class BlockObject;
class BoardManager;
struct CollectInfo;
}  // namespace Pebblegrid

class InGameUICharacterSpine;
namespace Platform {
class Animator;
}

/// The game's side of one level in the Game scene. It takes the level handed over in `gameStartMapData`, adjusts
/// its moves for the A/B test and the league, starts the board, and reports the start to the server and to
/// analytics. When the board stops it runs the clear sequence (event points, game-end report, end-of-level bonus,
/// level mark, star, save, clear popup) or the game-over sequence (game-end report, no-moves popup, continue offer),
/// and leaves the result in `gameEndInfo` for the lobby.
///
/// Every level start loads the Game scene anew, so one instance plays one level, continues included; only the statics
/// carry anything from one scene to the next.
class FerrowIngameManager : public Pebblegrid::InGameManager {
public:
  /// The level to play; set by whoever switches to the Game scene.
  static inline ProcessState<std::optional<Pebblegrid::GameJsonData>> gameStartMapData;
  static inline ProcessState<StartLevelRute> startRute;
  /// The result of the current or last level.
  static inline ProcessState<GameEndInfo> gameEndInfo;
  /// While set, the game start is not reported. Nothing in the game sets it; the level checks do.
  static inline ProcessState<bool> allLevelValidationCheck;
  /// The pre-boosters that the start popup took from the stock for the level being started, one entry each. A level
  /// that is refused gives them back; any start empties it.
  static inline ProcessState<std::vector<ItemType>> spentPreboosters;

  /// Null outside the Game scene.
  static FerrowIngameManager* Find();

  // Read by the reports, the continue offer and the analytics.

  /// The league level in a league game, else the player's level, as at the start.
  int outGameLevel = 0;
  /// The server's id of this play; 0 until the game-start reply arrives.
  int gameID = 0;
  DateTime gameStartTime;
  /// The streak-gift step used in this level, 0 for none.
  int activedPumbleGift = 0;
  std::map<Pebblegrid::BoosterType, int> boosterUseCount;
  /// The clear streak at the start, before the save cleared it.
  int originSuccessCount = 0;
  /// What the running collect event gathers on the board: "NB" or "S2" by the engine's collect reports, or
  /// "PetalWhite" or "PetalRed" by petals on coloured pieces; empty when it gathers nothing here.
  std::string outGameCollectKey;
  /// Collect-event items gathered in this level.
  int outGameCollectCount = 0;
  /// The collect event they are gathered for, the one running at the level's start; 0 for none.
  int outGameCollectEventId = 0;
  /// Gathered items waiting to be shown, by where they were gathered; one marker shows each place's sum.
  OrderedMap<Vec3, int> outGameCollectRegistered;
  /// The player's collect missions and the event's mission rows, each read once on first use.
  std::optional<std::vector<std::shared_ptr<UserCollectMissionData>>> userCollectMissionList;
  std::optional<std::vector<SpecCollectData>> specCollectList;
  /// Continues paid for with coins in this level.
  int continueCnt = 0;
  RequestPacket_GameStart cashedGameStartPacket;
  /// Moves and goals at the start, after the adjustments.
  int init_ccc = 0;
  int init_ccw = 0;
  int init_move = 0;
  /// Moves added by continues in this level.
  int continue_move_cnt = 0;
  bool isGameClear = false;
  int endClearMove = 0;
  /// Whether this play is a league round.
  bool isLeague = false;
  /// The level handed over cannot be played: the player is being told, and the board stays empty.
  bool isLevelRefused = false;
  /// The hint that a tap skips the end-of-level bonus; shown during the bonus above the unskippable level.
  Ref<Node> tabObj;
  /// The HUD's character, whose mood follows the moves left.
  Ref<InGameUICharacterSpine> charSpine;
  /// The level's own backdrop, and the picture of the lobby that stands in for it when there is one.
  Ref<Node> objImg;
  Ref<Pebblegrid::BoardBackdrop> imgBg;
  /// The board's entrance; its start and end events hold and give back board input.
  Ref<Animator> boardAnim;

  /// The count of the first pre-booster chosen for the start whose piece has this id; 0 for none.
  static int GetPreboosterCount(std::string_view blockId);
  /// The counts of the three pre-boosters, "S1,S3,S4".
  static std::string GetPreboosterBoosterStringData();
  /// 0 for an index past the last goal.
  int GetRemainMissionCount(int missionIndex) const;
  int GetTotalRemainMissionCount() const;
  /// The remaining counts in goal order, "10,0,5"; empty without goals.
  std::string GetRemainMissionCountString() const;
  void AddBoosterUseCount(Pebblegrid::BoosterType type);
  int GetBoosterUseCount(Pebblegrid::BoosterType type) const;
  /// The use counts of Hammer, Darts, Roller and Shuffler, "a,b,c,d".
  std::string GetTotalBoosterUseCount() const;
  /// A league round is a little shorter than the level it is drawn from, but never shorter than one move.
  static int LeagueMoves(int moves);
  /// The event points of a clear, by the difficulty of the level record (not the league's board style).
  static int GetEventCoinCountByDifficulty();
  /// What the level analytics read of this play, as it is now.
  AppEventLevelFacts LevelFacts() const;

  /// Sets up the running collect event's gathering on the board, if it has one.
  void SetOutGameCollectInfo();
  /// Counts one item of a collect that the engine reports under `outGameCollectKey`, unless nothing is to count now.
  void ShowOutGameCollectEffect(const Pebblegrid::CollectInfo& info);
  /// Pools the petals and sows them over the coloured pieces present at the start.
  void InitOutGameCollectPetalEffect();
  /// Puts a petal on the piece, with the option's chance in a hundred.
  void AddOutGameCollectPetalEffect(Pebblegrid::BlockObject& piece);
  /// The game's own pieces of the board's catalogue: the end-of-level bonus and the collect effects.
  static void BindBoardObjects(Pebblegrid::BoardManager& board);

  /// Leaves the level for the lobby from the start popup's way back.
  void GameQuit();
  /// The game-end report of this play as it stands now; also sent by a quit.
  void SendGameEnd(std::function<void(ResponsePacket_GameEnd)> onSuccess, std::function<void()> onFail, bool isTalent);
  /// The handler of the game-end reply of a level given up or quit: the guild, and a loss for the win streak.
  static void OnLossReply(const ResponsePacket_GameEnd& reply);
  /// The scene is going: ends the routines that the board and its assistants left running.
  void OnSceneHide();
  /// The board intro holds input until it has played.
  void OnBoardAnimationStart();
  void OnBoardAnimationEnd();
  void OnGameStartPacket(const ResponsePacket_GameStart& reply);
  /// Drops the streak gift's specials after `delay` seconds, once any tutorial is over and the pre-boosters are in.
  Routine CreatePumbleGiftCoroutine(float delay);
  /// The specials of a gift step, in the order they drop: none for step 0.
  static std::vector<std::string> PumbleGiftKeys(int step);
  /// The creation delay of the gift's special at `index`: 0.1, 0.4, 0.7 and 1.0 s.
  static float PumbleGiftDelay(int index);
  /// The talent-show part of a clear's game-end reply.
  static void TalentShowProgress(const std::optional<ResponsePacket_GameEnd::UserTalentShowInfo>& info);
  /// The handler of a cleared level's game-end reply, which may come before or after the clear popup.
  static void OnGameClearReply(const ResponsePacket_GameEnd& reply, int levelId, bool isLeague);

  void OnGameStart() override;
  void OnMoveChanged() override;
  void ReduceMoves(const Pebblegrid::EventInfo& info) override;
  bool IsGameStoppable() override;

  /// The game id of this play as it arrives, shared with the reports that wait for it after the scene has gone.
  std::shared_ptr<int> gameIdCell = std::make_shared<int>(0);

protected:
  void OnGameClear() override;
  void OnGameOver() override;

private:
  void Start() override;

  Routine LockInputUntilPreboostersLand();
  Routine ClearRoutine();
  /// The game end of a lost level, its no-moves popup and then the continue offer.
  Task<> GameOverSequence();
  /// The dynamic-difficulty mark after too many tries.
  void MarkDynamicBalanceAfterTries() const;
  void SendLevelEndAnalytics() const;
  void ShowSkipHint(bool isShown);
  /// Shows each place's gathered items as one marker, a frame after they were gathered.
  Routine ShowRegisteredCollects();
  bool IsCollectionComplete();
};
