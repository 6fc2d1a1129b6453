/*
 * Builds the reports of a level's start and end from the level manager, the board and the player's
 * records, and sends them on the plain, league or offline path. The start raises a shared
 * in-flight flag, which its reply or failure lowers. An online end copies its fields at the call,
 * then a coroutine waits for the flag and the game id, and with no id calls the failure instead of
 * sending. The offline end skips that wait and takes its opening values from the start packet it
 * is given.
 */
#include <array>
#include <string_view>

#include "Ferrow/data/net/NetworkManager.h"
#include "Ferrow/data/net/NetworkRequest.h"
#include "Ferrow/data/net/ServerPaths.h"
#include "Ferrow/data/options/OptionDataManager.h"
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/data/spec/SpecDataManager.h"
#include "Ferrow/level/FerrowIngameManager.h"
#include "Pebblegrid_InGame/board/BoardManager.h"
#include "Pebblegrid_InGame/level/BlockGenerator.h"
#include "Pebblegrid_InGame/level/EventVarAssistant.h"
#include "Platform/Prelude.h"
#include "Platform/core/Log.h"
#include "Platform/core/Task.h"
#include "Platform/core/Time.h"

namespace {

constexpr std::string_view kDateTimeFormat = "yyyy-MM-ddTHH:mm:ss";

/// The five kinds of special piece that the reports count, in the order of their numbered fields.
const std::array<Pebblegrid::BlockKey, 5>& SpecialKinds() {
  // The index plus one is the field number: "S1" with "H" is counted into left_sblock_1, "S1" with
  // "V" into left_sblock_2 and "S2" into left_sblock_3. Another order would put the counts under
  // the wrong numbers.
  static const std::array<Pebblegrid::BlockKey, 5> kinds{
      Pebblegrid::BlockKey("S1", "H"), Pebblegrid::BlockKey("S1", "V"), Pebblegrid::BlockKey("S2", ""),
      Pebblegrid::BlockKey("S3", ""), Pebblegrid::BlockKey("S4", "")};
  return kinds;
}

int Counter(const FerrowIngameManager& game, std::string_view key) {
  return game.eventVarAssistant ? game.eventVarAssistant->GetEventVar(key) : 0;
}

int LevelId() {
  const auto& record = *FerrowIngameManager::gameStartMapData;
  return record ? record->id : 0;
}

/// Reads the five numbered counters of one group, writes them into the record's fields and returns their sum.
template <class Fields>
int FillGroup(const FerrowIngameManager& game, std::string_view prefix, Fields fields) {
  int sum = 0;
  // The keys count from 1 and the array from 0, so kind 0 reads "total_create_sblock_1" for that
  // prefix. Counters of 2, 0, 1, 0 and 3 fill the five fields and return 6.
  for (size_t kind = 0; kind < fields.size(); ++kind) {
    *fields[kind] = Counter(game, fmt::format("{}{}", prefix, kind + 1));
    sum += *fields[kind];
  }
  return sum;
}

/// The fields that every game end shares, as the level and the board stand now.
void FillGameEnd(RequestPacket_GameEnd& report, const FerrowIngameManager& game,
                 const Pebblegrid::BoardManager& board) {
  // An online end overwrites this with the shared cell's value just before sending; the offline
  // report keeps it.
  report.game_id = game.gameID;
  report.gid = LevelId();
  report.is_clear = game.isSuccess ? 1 : 0;
  report.is_dynamic = *Pebblegrid::BlockGenerator::IsDynamicActivatedLeastOnce ? 1 : 0;
  report.continue_count = Counter(game, "continueCount");
  report.is_pay = Counter(game, "payCount") > 0 ? 1 : 0;
  report.left_move_count = game.move.Count();
  report.use_ingame_booster_list = game.GetTotalBoosterUseCount();
  report.left_goal_count_list = game.GetRemainMissionCountString();
  report.left_ccc = game.GetTotalRemainMissionCount();
  report.left_ccw = game.GetRemainMissionCost();
  report.continue_move_count = game.continue_move_cnt;

  RequestPacket_SblockInfo& specials = report.sblock_info;
  report.total_create_sblock = FillGroup(
      game, "total_create_sblock_",
      std::array{&specials.total_create_sblock_1, &specials.total_create_sblock_2, &specials.total_create_sblock_3,
                 &specials.total_create_sblock_4, &specials.total_create_sblock_5});
  report.nature_create_sblock = FillGroup(
      game, "nature_create_sblock_",
      std::array{&specials.nature_create_sblock_1, &specials.nature_create_sblock_2, &specials.nature_create_sblock_3,
                 &specials.nature_create_sblock_4, &specials.nature_create_sblock_5});
  report.user_create_sblock = FillGroup(
      game, "user_create_sblock_",
      std::array{&specials.user_create_sblock_1, &specials.user_create_sblock_2, &specials.user_create_sblock_3,
                 &specials.user_create_sblock_4, &specials.user_create_sblock_5});
  report.total_used_sblock =
      FillGroup(game, "total_used_sblock_",
                std::array{&specials.total_used_sblock_1, &specials.total_used_sblock_2, &specials.total_used_sblock_3,
                           &specials.total_used_sblock_4, &specials.total_used_sblock_5});
  // These are counted from the pieces on the board, not from event counters, so the board must
  // still hold the finished level when this runs.
  const std::array left{&specials.left_sblock_1, &specials.left_sblock_2, &specials.left_sblock_3,
                        &specials.left_sblock_4, &specials.left_sblock_5};
  report.left_sblock = 0;
  for (size_t kind = 0; kind < left.size(); ++kind) {
    *left[kind] = static_cast<int>(board.GetBlocks(SpecialKinds()[kind], true).size());
    report.left_sblock += *left[kind];
  }

  RequestPacket_NblockInfo& normals = report.nblock_info;
  normals.total_clear_red = Counter(game, "total_used_nblock_nr");
  normals.total_clear_blue = Counter(game, "total_used_nblock_nb");
  normals.total_clear_green = Counter(game, "total_used_nblock_ng");
  normals.total_clear_pink = Counter(game, "total_used_nblock_np");
  normals.total_clear_yellow = Counter(game, "total_used_nblock_ny");
  // A replay from the queue raises a value below 1 to 1, and the offline end writes 2 over this
  // afterwards.
  report.is_offline = 0;
}

/// What the report of a game end needs besides its fields, taken at the call.
struct PendingGameEnd {
  RequestPacket_LeagueGameEnd report;
  bool isLeague = false;
  int outGameLevel = 0;
  /// Written by the start reply, which may come while this waits.
  std::shared_ptr<const int> gameId;
  NetworkRequest::Reply<ResponsePacket_GameEnd> onSuccess;
  NetworkRequest::Done onFail;
};

void Call(const NetworkRequest::Done& action) {
  if (action) action();
}

Task<> SendGameEndOnceStarted(PendingGameEnd pending) {
  if (*pending.gameId == 0) {
    float waited = 0;
    // Looks once a frame until the start is answered, fails or has used up the 10 s: at 0.5 s a
    // frame, that is 20 frames.
    while (NetworkRequest::doingRequestGameStart() && waited < NetworkRequest::kGameStartWaitSeconds) {
      co_await NextFrame();
      waited += Time::Delta();
    }
    if (NetworkRequest::doingRequestGameStart()) Log::Info("Timeout. doingRequestGameStart");
  }
  // The wait may have ended with a reply, a failed start or a timeout. The id alone decides what
  // happens next.
  if (*pending.gameId == 0) {
    Call(pending.onFail);
    co_return;
  }
  RequestPacket_LeagueGameEnd& report = pending.report;
  report.game_id = *pending.gameId;
  if (pending.isLeague) {
    // The league's own record moves on before the answer, so that the lobby shows the points at once.
    if (const auto& league = PlayerDataManager::rankedEvents->leagueEventData) {
      // The total is read after the wait, not at the call: 30 held and 5 won give 35, in the
      // report and in the league record alike.
      report.result_tiara = league->tiara + report.current_tiara;
      league->level = PlayerDataManager::LeagueLevel();
      league->tiara = report.result_tiara;
    } else {
      report.result_tiara = report.current_tiara;
    }
    // FillGameEnd put the map's id here; the league path carries the league level instead, and the
    // map's id stays in original_gid.
    report.gid = pending.outGameLevel;
    ServerPaths::LeagueGameEnd.Send(report, std::move(pending.onSuccess), std::move(pending.onFail));
    co_return;
  }
  const RequestPacket_GameEnd& plain = report;
  ServerPaths::GameEnd.Send(plain, std::move(pending.onSuccess), std::move(pending.onFail));
}

}  // namespace

// The move count and the goals are the manager's values of this moment, so the call belongs after
// the level is set up and before the first move. An offline end later copies them from this
// packet.
RequestPacket_GameStart NetworkRequest::GetGameStartPacket(const FerrowIngameManager& ingameManager, bool isLeague) {
  RequestPacket_GameStart packet;
  const SpecDataManager* spec = SpecDataManager::Find();
  packet.map_version = spec ? spec->mapDataVersion() : 0;
  packet.gid = LevelId();
  packet.use_pre_booster_list = FerrowIngameManager::GetPreboosterBoosterStringData();
  packet.move_count = ingameManager.move.Count();
  packet.is_infinite_heart = PlayerDataManager::RemainUnlimitedLifeSecond() > 0 ? 1 : 0;
  packet.pumble_gift_step = PlayerDataManager::GetPumbleGiftStep();
  packet.success_count = PlayerDataManager::LevelSuccessCount();
  packet.init_ccc = ingameManager.GetTotalRemainMissionCount();
  packet.init_ccw = ingameManager.GetRemainMissionCost();
  packet.init_goal_count_list = ingameManager.GetRemainMissionCountString();
  if (spec)
    if (const auto version = spec->GetVersionSpec()) packet.max_level = version->max_level;
  (void)isLeague;  // The league's own fields are added when it is sent, from the league record of that moment.
  return packet;
}

void NetworkRequest::RequestGameStart(const FerrowIngameManager& ingameManager, RequestPacket_GameStart& packet,
                                      Reply<ResponsePacket_GameStart> onSuccess, bool isLeague) {
  if (!IsOnlineWithToken()) return;
  // Raised before Send: if the answer came during that call, raising the flag afterwards would
  // leave it up with nothing left to lower it.
  doingRequestGameStart() = true;
  auto onReply = [onSuccess = std::move(onSuccess)](ResponsePacket_GameStart reply) {
    // A waiting game end looks at the flag again only in a later frame, when the callback below
    // has already run.
    doingRequestGameStart() = false;
    if (onSuccess) onSuccess(std::move(reply));
  };
  // Without this, a game end would wait out the full 10 s after a failed start.
  auto onFail = [] { doingRequestGameStart() = false; };
  if (!isLeague) {
    ServerPaths::GameStart.Send(packet, std::move(onReply), std::move(onFail));
    return;
  }
  packet.gid = ingameManager.outGameLevel;
  RequestPacket_LeagueGameStart league;
  // Copies the shared fields, so it must follow the new gid above. With an outGameLevel of 12 and
  // a map id of 305, the league report carries gid 12 and original_gid 305.
  static_cast<RequestPacket_GameStart&>(league) = packet;
  if (const auto& record = PlayerDataManager::rankedEvents->leagueEventData) league.league_id = record->league_id;
  league.original_gid = LevelId();
  ServerPaths::LeagueGameStart.Send(league, std::move(onReply), std::move(onFail));
}

void NetworkRequest::RequestGameEnd(const FerrowIngameManager& ingameManager, const Pebblegrid::BoardManager& board,
                                    Reply<ResponsePacket_GameEnd> onSuccess, Done onFail, Done onOfflineFail,
                                    bool isLeague, bool isTalent) {
  if (!IsOnlineWithToken()) {
    Call(onFail);
    Call(onOfflineFail);
    return;
  }
  // The pending end shares the manager's id cell instead of copying its number, so an id that
  // arrives during the wait is seen.
  PendingGameEnd pending{.isLeague = isLeague,
                         .outGameLevel = ingameManager.outGameLevel,
                         .gameId = ingameManager.gameIdCell,
                         .onSuccess = std::move(onSuccess),
                         .onFail = std::move(onFail)};
  RequestPacket_LeagueGameEnd& report = pending.report;
  FillGameEnd(report, ingameManager, board);
  const GameEndInfo& result = *FerrowIngameManager::gameEndInfo;
  const bool isClear = ingameManager.isSuccess;
  if (isLeague) {
    if (const auto& league = PlayerDataManager::rankedEvents->leagueEventData) report.league_id = league->league_id;
    report.original_gid = LevelId();
    // A lost level, or one without a league entry in the results, earns 0.
    report.current_tiara = isClear ? result.EventCoins(GameEndInfo::EventType::League).value_or(0) : 0;
  }
  // The caller's flag is not enough: with a start level of 30, a player at level 29 reports no
  // cups.
  const bool isTalentLevel = isTalent && PlayerDataManager::Level() >= OptionDataManager::TalentShowStartLevel();
  if (isTalentLevel) {
    report.current_cup = isClear ? result.EventCoins(GameEndInfo::EventType::TalentShow).value_or(0) : 0;
    const auto& talent = PlayerDataManager::rankedEvents->talentEventData;
    // 40 held and 6 won give 46, and a lost level reports 40 again. Unlike the league's, the
    // player's own record is not changed here.
    report.result_cup = (talent ? talent->goods : 0) + report.current_cup;
  }
  [[maybe_unused]] const Task<> sending = SendGameEndOnceStarted(std::move(pending));
}

void NetworkRequest::RequestOfflineGameEnd(const FerrowIngameManager& ingameManager,
                                           const Pebblegrid::BoardManager& board,
                                           const RequestPacket_GameStart& startPacket, Platform::DateTime startDate,
                                           Platform::DateTime endDate) {
  RequestPacket_OfflineGameEnd report;
  FillGameEnd(report, ingameManager, board);
  report.start_datetime = startDate.ToString(kDateTimeFormat);
  report.end_datetime = endDate.ToString(kDateTimeFormat);
  report.playtime = static_cast<int>((endDate - startDate).TotalSeconds());
  // Must come after FillGameEnd, which writes 0. A replay leaves a 2 as it is, so this end stays
  // distinct from a queued online one, which becomes 1.
  report.is_offline = 2;
  report.map_version = startPacket.map_version;
  // The offline record has a gid of its own that hides the base one, so both are set. FillGameEnd
  // left the map's id in the base, while the gid of a league start is the league level.
  report.RequestPacket_GameEnd::gid = startPacket.gid;
  report.gid = startPacket.gid;
  report.use_pre_booster_list = startPacket.use_pre_booster_list;
  report.move_count = startPacket.move_count;
  report.is_infinite_heart = startPacket.is_infinite_heart;
  report.pumble_gift_step = startPacket.pumble_gift_step;
  report.init_ccc = startPacket.init_ccc;
  report.init_ccw = startPacket.init_ccw;
  report.init_goal_count_list = startPacket.init_goal_count_list;
  report.success_count = startPacket.success_count;
  report.max_level = startPacket.max_level;
  // The online gate is not asked here, so the report goes to Send even without a verified network
  // or a token.
  ServerPaths::OfflineGameEnd.Send(report, nullptr, nullptr);
}
