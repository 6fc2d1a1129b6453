/*
 * Turns the level record handed over by the lobby into a running board, and supplies the counts
 * and facts that reports and analytics ask for during the play. Start runs OnGameStart, which
 * loads and adjusts the map, passes it to InitializeGame, snapshots the opening moves and goals,
 * and then reports the start. After that the entrance animation releases the board. Board input
 * hangs on one shared flag, isInputLock, which the start, the pre-booster routine and the entrance
 * all write. The getters further down read live state, so the time of the call decides what they
 * return.
 */
#include "Ferrow/level/FerrowIngameManager.h"

#include <cmath>
#include <limits>
#include <utility>

#include "Ferrow/data/net/NetworkRequest.h"
#include "Ferrow/data/options/ABTest.h"
#include "Ferrow/data/options/OptionDataManager.h"
#include "Ferrow/data/player/LocalUserDataManager.h"
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/data/startup/AddressableLoader.h"
#include "Ferrow/events/MNTimer.h"
#include "Ferrow/level/InGameUICharacterSpine.h"
#include "Ferrow/level/LevelBackdrop.h"
#include "Ferrow/level/PlayableLevel.h"
#include "Ferrow/level/PopupGameContinue.h"
#include "Ferrow/lobby/UIManagerLobby.h"
#include "Ferrow/services/analytics/AppEventDataManager.h"
#include "Ferrow/services/analytics/AppEventManager.h"
#include "Larchway.Module.Template/popup/PopupManager.h"
#include "Pebblegrid_InGame/assist/HintAssistant.h"
#include "Pebblegrid_InGame/assist/ShuffleAssistant.h"
#include "Pebblegrid_InGame/assist/TutorialAssistant.h"
#include "Pebblegrid_InGame/board/Block.h"
#include "Pebblegrid_InGame/board/BlockObject.h"
#include "Pebblegrid_InGame/board/BoardManager.h"
#include "Pebblegrid_InGame/board/SlotObject.h"
#include "Pebblegrid_InGame/goals/CollectAssistant.h"
#include "Pebblegrid_InGame/level/DynamicBalanceAssistant.h"
#include "Pebblegrid_InGame/level/EventVarAssistant.h"
#include "Pebblegrid_InGame/level/MapData.h"
#include "Pebblegrid_InGame/match/InputAssistant.h"
#include "Pebblegrid_InGame/match/MatchAssistant.h"
#include "Pebblegrid_InGame/match/SwapAssistant.h"
#include "Pebblegrid_InGame/match/SwapInfo.h"
#include "Pebblegrid_InGame/specials/Activate.h"
#include "Pebblegrid_InGame/specials/Booster.h"
#include "Pebblegrid_InGame/specials/TargetAssistant.h"
#include "Pebblegrid_InGame/view/CameraAssistant.h"
#include "Platform/animation/Animator.h"
#include "Platform/audio/Audio.h"
#include "Platform/core/Clock.h"
#include "Platform/core/Random.h"

namespace {

constexpr std::string_view kGameMusic = "BGM_GAME";
constexpr std::string_view kBoardIntroState = "Intro";
// The entrance animation has to raise events under these names: the end event is what unlocks
// input and marks the board as initialized.
constexpr std::string_view kBoardIntroStartEvent = "IntroStart";
constexpr std::string_view kBoardIntroEndEvent = "IntroEnd";
/// Seconds after the level start before the streak gift drops.
constexpr float kPumbleGiftDelaySeconds = 1.5f;
/// The board style and analytics mark of a league level whose record says Normal.
constexpr int kLeagueDifficulty = 3;

/// The difficulty of the level record itself, which the league's board style does not change.
int RecordDifficulty() {
  // Without a record this gives 0, so a missing level counts as a Normal one.
  const auto& record = *FerrowIngameManager::gameStartMapData;
  return record ? record->difficulty : 0;
}

int RecordId() {
  const auto& record = *FerrowIngameManager::gameStartMapData;
  return record ? record->id : 0;
}

// Gives an empty string for a null slot, a slot with no piece on the Block layer, or a piece
// without info, so ReduceMoves can pass its slots unchecked.
std::string PieceIdIn(const Ref<Pebblegrid::SlotObject>& cell) {
  if (!cell) return {};
  const Pebblegrid::BlockObject* piece = cell->Blocks[Pebblegrid::Layer::Block];
  return piece && piece->info ? piece->info->BlockID() : std::string();
}

}  // namespace

// The cast yields null both when there is no manager and when the current one is of another type.
FerrowIngameManager* FerrowIngameManager::Find() {
  return dynamic_cast<FerrowIngameManager*>(Pebblegrid::InGameManager::Find());
}

// A refused level stops here, before the entrance is hooked up, so the end event cannot unlock an
// empty board.
void FerrowIngameManager::Start() {
  OnGameStart();
  if (isLevelRefused) return;
  AddressableLoader::UnloadAllEpisodeSkeletonDataAsset();
  if (!boardAnim) {
    // A scene without the entrance plays at once.
    OnBoardAnimationStart();
    // Called right after the start handler, so the board ends in the same state as after a played
    // entrance: input free and swapAssistant told that the board is ready.
    OnBoardAnimationEnd();
    return;
  }
  // Both handlers are attached before the animator is enabled and played, so an event at the very
  // beginning of the intro still finds its listener.
  boardAnim->On(std::string(kBoardIntroStartEvent), this, [this] { OnBoardAnimationStart(); });
  boardAnim->On(std::string(kBoardIntroEndEvent), this, [this] { OnBoardAnimationEnd(); });
  boardAnim->SetEnabled(true);
  boardAnim->Play(kBoardIntroState);
}

void FerrowIngameManager::OnGameStart() {
  Pebblegrid::InGameManager::OnGameStart();
  isLeague = PlayerDataManager::IsLeagueEnter();
  // The callback adjusts the map that will be played, while gameStartMapData keeps its own
  // difficulty for RecordDifficulty. An empty result means that the level was refused.
  std::optional<Pebblegrid::MapData> level =
      PlayableLevel::Load(*gameStartMapData, gameMode, E_SCENE::Game, [this](Pebblegrid::MapData& played) {
        // The test's moves replace the normal ones before the league cut, so the cut applies to
        // them. With moves 30, moves_b 25 and a decline of 10, a league round in the test gets 25
        // * 90 / 100 = 22.5, cut to 22. A moves_b below 1 leaves moves alone.
        if (ABTest::MovesTest::IsABTestRunning() && played.moves_b >= 1) played.moves = played.moves_b;
        if (isLeague) {
          if (played.difficulty == 0) played.difficulty = kLeagueDifficulty;
          played.moves = LeagueMoves(played.moves);
        }
      });
  isLevelRefused = !level;
  // The list is emptied before the refusal check, so whichever way this goes, a later start cannot
  // refund the same items again.
  const std::vector<ItemType> spent = std::exchange(*spentPreboosters, {});
  if (isLevelRefused) {
    // Nothing of the player's may go to a level that never started.
    for (const ItemType type : spent) PlayerDataManager::SetItemCount(type, PlayerDataManager::GetItemCount(type) + 1);
    return;
  }
  outGameLevel = isLeague ? PlayerDataManager::LeagueLevel() : PlayerDataManager::Level();
  isGameClear = false;
  endClearMove = 0;
  ShowSkipHint(false);
  continueCnt = 0;
  // Every start of a level may offer the ad continue again, whichever way the level was started.
  PopupGameContinue::ClearSavedPrefs();
  // A lost level has no reward chain.
  *UIManagerLobby::isGetStar = false;
  gameStartTime = Clock::UtcNow();
  // Has to be read before ClearSuccessCount further down wipes the streak; ClearRoutine writes
  // this value back on a win.
  originSuccessCount = PlayerDataManager::LevelSuccessCount();

  InitializeGame(*level, Random::Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));

  // Taken after InitializeGame, so these hold the adjusted moves and goals, and before the first
  // move. LevelFacts sends them next to the current values.
  init_move = move.Count();
  init_ccc = GetTotalRemainMissionCount();
  init_ccw = GetRemainMissionCost();
  continue_move_cnt = 0;
  *gameEndInfo = GameEndInfo{};
  // Needs the board in place: for a petal event it walks the pieces already lying there.
  SetOutGameCollectInfo();

  AddEvent(EventType::StateChange, this, [this](const Pebblegrid::EventInfo&) {
    if (state == GameState::Success && charSpine) charSpine->StateChange(InGameUICharacterSpine::State::Success);
  });
  AddEvent(EventType::Shuffle, this,
           [this](const Pebblegrid::EventInfo&) { AppEventManager::SendAppEventBlockMixed(LevelFacts()); });
  Audio::PlayMusic(kGameMusic);
  StartRoutine(LockInputUntilPreboostersLand());
  if (PlayerDataManager::Level() >= OptionDataManager::PumbleGiftStartLevel())
    StartRoutine(CreatePumbleGiftCoroutine(kPumbleGiftDelaySeconds));
  if (hintAssistant) hintAssistant->isHintOn = LocalUserDataManager::IsHintOn();

  if (RecordId() == 1) AppEventManager::SendAppEventFunnel(AppEventManager::FunnelStep::Level1Entered);
  AppEventDataManager::AddPlayCount();
  if (isLeague) {
    // A league round can start without event data; group, tiara and rank are then reported as 0.
    const auto& league = PlayerDataManager::rankedEvents->leagueEventData;
    AppEventManager::SendLeagueRoundStart(league ? league->group_id : 0,
                                          static_cast<float>(MNTimer::GetLeagueTimer() / 60.0),
                                          league ? league->tiara : 0, league ? league->rank : 0);
  } else {
    AppEventManager::SendAppEventLevelStart(*startRute);
  }

  // Built even when the request below is skipped, because LevelFacts and the offline game end read
  // the cached packet.
  cashedGameStartPacket = NetworkRequest::GetGameStartPacket(*this, isLeague);
  if (!*allLevelValidationCheck) {
    NetworkRequest::RequestGameStart(
        *this, cashedGameStartPacket,
        [self = Ref<FerrowIngameManager>(this), cell = gameIdCell](ResponsePacket_GameStart reply) {
          // The reply may come after the scene has gone; a report still waiting for it reads the cell.
          *cell = reply.game_id;
          if (self) self->OnGameStartPacket(reply);
        },
        isLeague);
  }

  // The play is booked as unfinished from the outset: streak cleared, try counted, life mark set.
  // ClearRoutine restores the streak and removes the mark, so a play cut short before that point
  // keeps both.
  PlayerDataManager::ClearSuccessCount();
  PlayerDataManager::IncreaseTryCount();
  PlayerDataManager::SetNeedLifeReduceOnStart();
  LevelBackdrop::Show(objImg, imgBg);
  Pebblegrid::BoardManager::Instance().isInputLock = true;
}

// The option is a percentage to take off, and the fraction is dropped. With a decline of 15, 30
// moves become 25.5 and then 25; a single move becomes 0.85, truncates to 0 and is raised back to
// 1.
int FerrowIngameManager::LeagueMoves(int moves) {
  const float decline = static_cast<float>(OptionDataManager::LeagueMoveCountDeclineProb());
  const float declined = static_cast<float>(moves) * (100.f - decline) / 100.f;
  return std::max(1, static_cast<int>(std::trunc(declined)));
}

void FerrowIngameManager::OnGameStartPacket(const ResponsePacket_GameStart& reply) {
  gameID = reply.game_id;
  *gameIdCell = reply.game_id;
  PlayerDataManager::State& player = *PlayerDataManager::state;
  // Each flag follows the server only from its feature's start level on; below it, the stored
  // value stays as it was.
  if (PlayerDataManager::Level() >= OptionDataManager::TalentShowStartLevel())
    player.IsOpenTalentShow = reply.open_talent_show;
  if (PlayerDataManager::Level() >= OptionDataManager::Default_Winning_Start_Level())
    player.IsOpenWinning = reply.open_win_streak;
}

Routine FerrowIngameManager::LockInputUntilPreboostersLand() {
  // The pre-boosters that the start drops are activations; the board takes no input until they have landed.
  Pebblegrid::BoardManager::Instance().isInputLock = true;
  // With no activation running, the condition holds at once. The flag does not count its holders,
  // so this release also ends a lock set by anyone else.
  co_await Until([] { return Pebblegrid::BoardManager::Instance().workingActivates.empty(); });
  Pebblegrid::BoardManager::Instance().isInputLock = false;
}

void FerrowIngameManager::ShowSkipHint(bool isShown) {
  if (tabObj) tabObj->SetActive(isShown);
}

void FerrowIngameManager::OnBoardAnimationStart() { Pebblegrid::BoardManager::Instance().isInputLock = true; }

void FerrowIngameManager::OnBoardAnimationEnd() {
  Pebblegrid::BoardManager::Instance().isInputLock = false;
  if (swapAssistant) swapAssistant->isBoardInitialized = true;
}

void FerrowIngameManager::OnMoveChanged() {
  Pebblegrid::InGameManager::OnMoveChanged();
  // Outside Play the mood is left alone, so the Success pose set by the state listener is not
  // overwritten by a late change of the move count.
  if (state != GameState::Play) return;
  // After a continue bought with coins the character keeps calm for longer: it worries from 3 moves, not 5.
  const bool isWorried = continueCnt == 0 ? move.Count() <= 5 : move.Count() <= 3;
  if (charSpine)
    charSpine->StateChange(isWorried ? InGameUICharacterSpine::State::Under5 : InGameUICharacterSpine::State::Idle);
}

// Names the pieces for analytics by kind of move: a swap gives both slots' pieces, a click gives
// the clicked block alone, and a move without swap data gives its block. The event is sent before
// the base class handles the move, so its facts still show the count from before.
void FerrowIngameManager::ReduceMoves(const Pebblegrid::EventInfo& info) {
  std::string first;
  std::string second;
  if (info.swapInfo && info.swapInfo->slotB) {
    first = PieceIdIn(info.swapInfo->slotA);
    second = PieceIdIn(info.swapInfo->slotB);
  } else if (info.swapInfo) {
    first = info.swapInfo->clickBlock.id;
  } else if (info.block) {
    first = info.block->BlockID();
  }
  AppEventManager::SendAppEventBlockMoved(LevelFacts(), first, second);
  Pebblegrid::InGameManager::ReduceMoves(info);
}

bool FerrowIngameManager::IsGameStoppable() {
  const PopupManager* popups = PopupManager::Find();
  if (popups && popups->GetCurrentPopup()) return false;
  return Pebblegrid::InGameManager::IsGameStoppable();
}

int FerrowIngameManager::GetPreboosterCount(std::string_view blockId) {
  // Entries without a block are skipped, and the first match ends the search, so duplicate entries
  // are not added up.
  for (const Pebblegrid::PreBoosterData& booster : *preboosters)
    if (booster.block && booster.block->BlockID() == blockId) return booster.count;
  return 0;
}

std::string FerrowIngameManager::GetPreboosterBoosterStringData() {
  return fmt::format("{},{},{}", GetPreboosterCount("S1"), GetPreboosterCount("S3"), GetPreboosterCount("S4"));
}

int FerrowIngameManager::GetRemainMissionCount(int missionIndex) const {
  // The sign is tested before the cast to size_t, which would turn -1 into a huge index.
  if (missionIndex < 0 || missionIndex >= static_cast<int>(missions.size())) return 0;
  return missions[static_cast<size_t>(missionIndex)]->count;
}

int FerrowIngameManager::GetTotalRemainMissionCount() const {
  int total = 0;
  for (const Pebblegrid::MissionPtr& mission : missions) total += mission->count;
  return total;
}

std::string FerrowIngameManager::GetRemainMissionCountString() const {
  std::string text;
  for (const Pebblegrid::MissionPtr& mission : missions) {
    // A non-empty text means that a number is already in it, so the comma falls only between
    // counts.
    if (!text.empty()) text += ',';
    text += std::to_string(mission->count);
  }
  return text;
}

// A type used for the first time is inserted with 0 and then raised to 1.
void FerrowIngameManager::AddBoosterUseCount(Pebblegrid::BoosterType type) { ++boosterUseCount[type]; }

int FerrowIngameManager::GetBoosterUseCount(Pebblegrid::BoosterType type) const {
  // Looks the type up without inserting it, so asking about an unused booster leaves the map
  // unchanged.
  const auto found = boosterUseCount.find(type);
  return found == boosterUseCount.end() ? 0 : found->second;
}

std::string FerrowIngameManager::GetTotalBoosterUseCount() const {
  using Pebblegrid::BoosterType;
  return fmt::format("{},{},{},{}", GetBoosterUseCount(BoosterType::Hammer), GetBoosterUseCount(BoosterType::Darts),
                     GetBoosterUseCount(BoosterType::Roller), GetBoosterUseCount(BoosterType::Shuffler));
}

int FerrowIngameManager::GetEventCoinCountByDifficulty() {
  // A league round whose record says 0 is drawn in style 3 but still earns 1 point, since the
  // record decides here. Unlisted values and a missing record earn 1 too.
  switch (RecordDifficulty()) {
    case 2: return 5;
    case 1: return 3;
    default: return 1;
  }
}

AppEventLevelFacts FerrowIngameManager::LevelFacts() const {
  AppEventLevelFacts facts;
  facts.levelId = RecordId();
  // In a league round a record difficulty of 0 is reported as 3, while 1 and 2 go out unchanged,
  // matching what OnGameStart did to the played map.
  facts.difficulty = isLeague && RecordDifficulty() == 0 ? kLeagueDifficulty : RecordDifficulty();
  facts.originSuccessCount = originSuccessCount;
  facts.init_move = init_move;
  facts.init_ccc = init_ccc;
  facts.init_ccw = init_ccw;
  facts.moveCount = move.Count();
  for (const Pebblegrid::MissionPtr& mission : missions) facts.remainMissionCounts.push_back(mission->count);
  facts.remainMissionCost = GetRemainMissionCost();
  // The text sent in the start packet wins over a fresh count, so analytics agree with the start
  // report.
  facts.preboosterText = cashedGameStartPacket.use_pre_booster_list.value_or(GetPreboosterBoosterStringData());
  facts.activedPumbleGift = activedPumbleGift;
  if (const auto* board = Pebblegrid::BoardManager::Find())
    facts.specialBlockCount = static_cast<int>(board->GetSpecialBlocks().size());
  // The enum value is used as the array index, so a new booster type needs a slot in
  // boosterUseCounts.
  for (const auto& member : kEnumMembers<Pebblegrid::BoosterType>)
    facts.boosterUseCounts[static_cast<size_t>(member.value)] = GetBoosterUseCount(member.value);
  if (eventVarAssistant) {
    facts.continueCount = eventVarAssistant->GetEventVar("continueCount");
    // The event variables are numbered from 1 and the arrays from 0: kind 0 reads
    // user_create_sblock_1. The length of usedSpecials bounds the loop for all three arrays, so
    // they must stay equally long.
    for (size_t kind = 0; kind < facts.usedSpecials.size(); ++kind) {
      facts.userCreatedSpecials[kind] = eventVarAssistant->GetEventVar(fmt::format("user_create_sblock_{}", kind + 1));
      facts.autoCreatedSpecials[kind] =
          eventVarAssistant->GetEventVar(fmt::format("nature_create_sblock_{}", kind + 1));
      facts.usedSpecials[kind] = eventVarAssistant->GetEventVar(fmt::format("total_used_sblock_{}", kind + 1));
    }
  }
  facts.gameStartTime = gameStartTime;
  return facts;
}

void FerrowIngameManager::OnSceneHide() {
  // The board's helpers keep routines that would otherwise run into the next scene's first frames.
  const auto stop = [](auto& part) {
    // An assistant may be absent in this scene, so each one is checked before its routines are
    // stopped.
    if (part) part->StopAllRoutines();
  };
  stop(collectAssistant);
  stop(cameraAssistant);
  stop(hintAssistant);
  stop(swapAssistant);
  stop(inputAssistant);
  stop(matchAssistant);
  stop(shuffleAssistant);
  stop(targetAssistant);
  stop(tutorialAssistant);
  stop(dynamicBalanceAssistant);
  // Find is used because the board may already be gone when the scene hides. Running activations
  // and boosters own routines of their own, which stopping the board's does not cover by itself.
  if (auto* board = Pebblegrid::BoardManager::Find()) {
    board->StopAllRoutines();
    for (const Ref<Pebblegrid::Activate>& activate : board->workingActivates) stop(activate);
    for (const Ref<Pebblegrid::Booster>& booster : board->workingBoosters) stop(booster);
  }
}
