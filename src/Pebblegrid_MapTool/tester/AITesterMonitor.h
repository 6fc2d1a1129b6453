#pragma once

#include <filesystem>

#include "Pebblegrid_InGame/board/BlockKey.h"
#include "Pebblegrid_InGame/board/MonoSingleton.h"
#include "Pebblegrid_MapTool/tester/AITesterManager.h"
#include "Platform/core/Log.h"

namespace Pebblegrid {

class InGameManager;
struct EventInfo;
struct SwapInfo;

/// Records what the tester does: a log on screen and, in the data folder, a table with a row for each play, a
/// screenshot of each end and each error, and the log at quit. An error during play ends that play's record.
///
/// It must have been shown once by the time a run starts; after that it works while hidden too.
class AITesterMonitor : public MonoSingleton<AITesterMonitor> {
public:
  /// One play of one level.
  struct Data {
    DESCRIBED_NESTED_ENUM(State, Playing, Clear, Fail)
    struct Mission {
      BlockKey key;
      int count = 0;
    };
    struct Block {
      BlockKey key;
      Vec2i slot{0};
    };

    /// Fills in how the play stands now.
    void End(const InGameManager& game);
    /// Empty when no move was made.
    std::string GetLastMoveStr() const;
    static std::string GetMissionStr(const std::vector<Mission>& missions);
    static std::string GetTransformSlotsStr(const std::vector<Vec2i>& slots);
    static std::string GetTransformBlocksStr(const std::vector<Block>& blocks);

    AITesterManager::AIType aiType{};
    State state = State::Playing;
    int mapId = 0;
    int initMove = 0;
    int totalMove = 0;
    int remainMove = 0;
    /// In game time.
    float playSec = 0;
    /// The work that the goals took at the start, and still take.
    int initCCW = 0;
    int remainCCW = 0;
    /// The specials made by moves, and by cascades.
    int userMergedCount = 0;
    int natureMergedCount = 0;
    std::vector<Mission> remainMission;
    std::shared_ptr<SwapInfo> lastSwap;
    /// What was still busy at the end, which is where to look when a board hangs.
    std::vector<Vec2i> transformSlots;
    std::vector<Block> transformBlocks;
  };

  static constexpr const char* strNoResult = "최근 실행 기록이 없습니다.";

  Kit::Widget Compose();

  /// Opens a record. One that is still open is dropped without a row.
  void LevelStart(AITesterManager::AIType type, int id, InGameManager& game);
  /// Does nothing when no record is open.
  void LevelEnd(const InGameManager& game);
  void OnAIComplete(std::string_view endLevel);
  /// Posts a notice to the team's webhook, if there is one, and does not wait for the answer.
  static void SendMessageToJandi(std::string eventName, std::string desc, std::string context, std::string stackTrace);

  /// The open record, or null.
  Data* CurrentData() { return isRecordOpen ? &gameData.back() : nullptr; }

  /// On when the setting "testerWebhookUrl" names an address.
  bool isJandiConnect = false;
  /// Every play since the editor started.
  std::vector<Data> gameData;

private:
  void Awake() override;
  void LateUpdate() override;
  void OnDestroy() override;

  void Swap(const EventInfo& info);
  void Click(const EventInfo& info);
  void OnError(std::string_view message);
  void OnQuit() { WriteTxt(log); }

  static std::string WebhookUrl();
  static void SendErrorNotice(std::string_view message);

  std::string GetLogHeader() const;
  void LogLine(std::string_view text);
  void CreateCSV(const Data& data);
  static void WriteTxt(std::string_view message);
  static void TakeScreenshot(std::string_view param);

  /// The local time, with the day before the month.
  static std::string FileName();
  static std::filesystem::path CSVPath();
  static std::filesystem::path TextPath();
  static std::filesystem::path GetScreenshotPath(std::string_view param);

  Ref<Label> txtLog;
  Ref<ScrollView> content;

  std::string log;
  std::string logHeader;
  std::filesystem::path CSVTempPath;
  std::shared_ptr<Log::Listener> errorHook;
  double levelStartSeconds = 0;
  bool isRecordOpen = false;
  bool isScrollDue = false;
};

}  // namespace Pebblegrid
