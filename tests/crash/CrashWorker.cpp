#include "CrashWorker.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>
#include <random>

#include "CrashReport.h"
#include "Ferrow/data/net/GameConfig.h"
#include "Ferrow/data/net/NetworkManager.h"
#include "Ferrow/data/net/NetworkRequest.h"
#include "Ferrow/data/player/LocalUserDataManager.h"
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/data/spec/SpecDataManager.h"
#include "Larchway.Module.Template/loading/IRVManager.h"
#include "Platform/core/FrameLoop.h"
#include "Platform/core/Log.h"
#include "Platform/core/Text.h"
#include "Platform/net/Http.h"
#include "Platform/storage/DataFolder.h"
#include "Platform/storage/Files.h"
#include "support/platform/Frames.h"

namespace {

using namespace Platform;

/// The items that the work gains, one of them in each round.
constexpr std::array kItems{ItemType::BoosterHammer, ItemType::BoosterHBomb, ItemType::BoosterVBomb,
                            ItemType::BoosterShuffle};
constexpr std::string_view kPlace = "CrashSoak";
/// How long a login or a refresh may take before the worker gives up on it.
constexpr float kReplyLimitSeconds = 30;

void Emit(std::string_view line) {
  fmt::print("{}{}\n", CrashReport::kLinePrefix, line);
  std::fflush(stdout);
}

/// The parts of the save that the work changes, as `CrashReport` compares them.
std::string SaveFacts() {
  std::string items;
  for (const ItemType item : kItems)
    items +=
        fmt::format("{}{}:{}", items.empty() ? "" : ",", static_cast<int>(item), PlayerDataManager::GetItemCount(item));
  return fmt::format("v={} coin={} items={}", PlayerDataManager::SyncVersion(), PlayerDataManager::Coin(), items);
}

int DeviceCount() {
  const std::optional<LocalPurchaseData> row = LocalUserDataManager::GetShopPurchaseData(CrashWorker::kShopId);
  return row ? row->purchaseCount : 0;
}

/// The round of the live option table, or -1 when the table holds none (the shipped copy).
int TablesRound() {
  const std::optional<std::string> value = SpecDataManager::GetOptionData(CrashWorker::kRoundOption);
  return value ? Text::ParseInt(*value).value_or(-1) : -1;
}

/// Steps frames until the condition holds, letting each request in flight end first, as the frame clock runs far
/// ahead of the wall clock here.
bool StepUntilAnswered(const std::function<bool()>& condition) {
  return StepUntil(
      [&condition] {
        Http::WaitUntilIdle();
        return condition();
      },
      kReplyLimitSeconds);
}

/// How many of the design tables are loaded, the levels left out, which are read when played.
int LoadedTableCount() {
  const ResGetSpecAllData& tables = SpecDataManager::Instance().specData;
  int count = 0;
  ResGetSpecAllData::VisitFields([&](std::string_view key, auto table) {
    if (key != "map_data" && (tables.*table).has_value()) ++count;
  });
  return count;
}

}  // namespace

int CrashWorker::Run() {
  const Log::Listener watch{[this](LogLevel level, std::string_view message) {
    if (level == LogLevel::Error) {
      ++errors;
      Emit(fmt::format("error {}", message));
    } else if (level == LogLevel::Warning) {
      Emit(fmt::format("warning {}", message));
    }
  }};
  Log::SetConsoleLevel(LogLevel::Error);
  DataFolder::Set(options.dataFolder);
  GameConfig::SetLiveServer(options.serverUrl);

  Emit("begin startup");
  StartUp();
  Emit("end startup");
  if (options.isCheckOnly) {
    FrameLoop::Shutdown();
    return errors == 0 ? 0 : 1;
  }

  std::mt19937 random(options.seed);
  for (;;) {
    const std::uint32_t draw = random();
    switch (draw % 10) {
      case 0:
      case 1: ChangeDeviceData(); break;
      case 2: RefreshTables(); break;
      default: SpendAndSave(draw / 10); break;
    }
    StepFrames();
  }
}

void CrashWorker::StartUp() {
  IRVManager::Instance();
  SpecDataManager::Instance().LoadLocalSpecData();
  LocalUserDataManager::LoadLocalUserData();
  PlayerDataManager::LoadLocalData();
  Emit(fmt::format("loaded {} device={} tables={} tableCount={}", SaveFacts(), DeviceCount(), TablesRound(),
                   LoadedTableCount()));
  Login();
  Emit(fmt::format("started {}", SaveFacts()));
  SettleUploads();
  // As start-up does once it is logged in: the tables that are newer on the server.
  AwaitRefresh();
  Emit(fmt::format("tables round={}", TablesRound()));
}

void CrashWorker::AwaitRefresh() {
  bool isDone = false;
  SpecDataManager::Instance().LoadSpecData(false, [&isDone] { isDone = true; });
  if (!StepUntilAnswered([&isDone] { return isDone; })) Log::Error("A refresh of the design tables never ended");
}

void CrashWorker::Login() {
  if (!StepUntilAnswered(NetworkRequest::IsNetVerified)) Log::Error("The network was never verified");
  bool isDone = false;
  NetworkRequest::RequestLogin(
      "guest", "", "Soak",
      [&isDone](ResponsePacket_Login reply) {
        NetworkManager::SetNetworkInfo(reply.token, "guest");
        std::optional<UserData> server;
        if (reply.user_info) server = *reply.user_info;
        PlayerDataManager::LoginSuccess(std::move(server), reply.current_user_talent_show, reply.current_user_league,
                                        reply.current_user_win_streak, reply.is_new);
        PlayerDataManager::UploadUserData();
        isDone = true;
      },
      [&isDone] {
        // The backend outlives every worker, so a failed login is a fault here, not a lost connection.
        Log::Error("The login failed");
        PlayerDataManager::LoginSuccess(std::nullopt, {}, {}, {}, false);
        isDone = true;
      });
  if (!StepUntilAnswered([&isDone] { return isDone; })) Log::Error("The login never ended");
}

void CrashWorker::SpendAndSave(std::uint32_t draw) {
  // Coin gains and spends save and upload by themselves; the item's gain waits for the save that follows.
  Emit("begin save");
  PlayerDataManager::GainCoin(static_cast<int>(draw % 40) + 10, EarnedBy::Test, std::string(kPlace), "");
  Emit(fmt::format("saved {}", SaveFacts()));
  PlayerDataManager::ConsumeCoin(static_cast<int>(draw / 40 % 30), ConsumeBy::Test, std::string(kPlace), "");
  Emit(fmt::format("saved {}", SaveFacts()));
  PlayerDataManager::GainItem(kItems[draw / 1200 % kItems.size()], 1, EarnedBy::Test, std::string(kPlace), "");
  PlayerDataManager::SaveUserData(true);
  Emit(fmt::format("saved {}", SaveFacts()));
  Emit("end save");
  SettleUploads();
}

void CrashWorker::SettleUploads() {
  Emit("begin upload");
  for (int frame = 0; frame < 4; ++frame) {
    Http::WaitUntilIdle();
    StepFrames();
  }
  Emit("end upload");
}

void CrashWorker::ChangeDeviceData() {
  Emit("begin device");
  LocalUserDataManager::IncreaseShopPurchaseCount(kShopId);
  Emit(fmt::format("device n={}", DeviceCount()));
  Emit("end device");
}

void CrashWorker::RefreshTables() {
  Emit("begin tables");
  const int round = RaiseBackendRound();
  AwaitRefresh();
  if (TablesRound() != round)
    Log::Error("The refresh brought round {} of the option table, not {}", TablesRound(), round);
  Emit(fmt::format("tables round={}", TablesRound()));
  Emit("end tables");
}

int CrashWorker::RaiseBackendRound() {
  const std::filesystem::path file = options.backendContent / "tables" / "option.json";
  nlohmann::ordered_json rows = nlohmann::ordered_json::parse(Files::Read(file).value_or("[]"));
  int round = 0;
  int lastId = 0;
  nlohmann::ordered_json kept = nlohmann::ordered_json::array();
  for (const nlohmann::ordered_json& row : rows) {
    if (row.value("option_id", "") == kRoundOption) {
      round = Text::ParseInt(row.value("option_value", "0")).value_or(0);
      continue;
    }
    lastId = std::max(lastId, row.value("id", 0));
    kept.push_back(row);
  }
  ++round;
  kept.push_back({{"id", lastId + 1}, {"option_id", kRoundOption}, {"option_value", std::to_string(round)}});
  Files::Replace(file, kept.dump(2));
  return round;
}
