/*
 * Keeps one record for each play, from `LevelStart` to `LevelEnd`, and a text log across all of
 * them. Swap and click events update the open record's last move. Errors arrive through a log
 * listener and close the record early, after which the normal `LevelEnd` finds nothing open and
 * returns. `isRecordOpen` guards the last entry of `gameData` throughout.
 */
#include "Pebblegrid_MapTool/tester/AITesterMonitor.h"

#include "Pebblegrid_InGame/board/SlotObject.h"
#include "Pebblegrid_InGame/level/InGameManager.h"
#include "Pebblegrid_InGame/match/SwapInfo.h"
#include "Platform/core/Text.h"
#include "Platform/core/Time.h"
#include "Platform/device/Application.h"
#include "Platform/ui/Label.h"
#include "Platform/ui/controls/ScrollView.h"

namespace Pebblegrid {

void AITesterMonitor::Awake() {
  MonoSingleton::Awake();
  // A second instance stops here, so errors are not recorded twice.
  if (Find() != this) return;
  isJandiConnect = !WebhookUrl().empty();
  Application::OnQuit().Subscribe(this, &AITesterMonitor::OnQuit);
  errorHook = std::make_shared<Log::Listener>([this](LogLevel level, std::string_view message) {
    if (level == LogLevel::Error) OnError(message);
  });
}

// The listener captures `this`, so it is let go along with the monitor.
void AITesterMonitor::OnDestroy() { errorHook.reset(); }

void AITesterMonitor::LateUpdate() {
  // The flag is cleared even without a view, and many lines in one frame cause a single scroll.
  if (std::exchange(isScrollDue, false) && content) content->SetNormalizedPosition(Axis::Vertical, 0);
}

void AITesterMonitor::LevelStart(AITesterManager::AIType type, int id, InGameManager& game) {
  gameData.push_back(
      {.aiType = type, .mapId = id, .initMove = game.move.Count(), .initCCW = game.GetRemainMissionCost()});
  isRecordOpen = true;
  levelStartSeconds = Time::Now();
  // Needs the record pushed above, since the header is read from the last one: map 12 gives "[12]
  // ".
  logHeader = GetLogHeader();
  LogLine("시작");
  game.AddEvent(EventType::Swap, this, &AITesterMonitor::Swap);
  game.AddEvent(EventType::Click, this, &AITesterMonitor::Click);
}

void AITesterMonitor::Swap(const EventInfo& info) {
  if (info.isSuccess && isRecordOpen) CurrentData()->lastSwap = info.swapInfo;
}

void AITesterMonitor::Click(const EventInfo& info) {
  // A tap is stored as a `SwapInfo` too, so that the last move has one form for both kinds.
  if (info.isSuccess && isRecordOpen && info.slot) CurrentData()->lastSwap = std::make_shared<SwapInfo>(*info.slot);
}

void AITesterMonitor::LevelEnd(const InGameManager& game) {
  if (!isRecordOpen) return;
  // Fetched before the flag is cleared, as `CurrentData` returns null afterwards.
  Data& data = *CurrentData();
  // Closed at once, or an error in what follows would end the record a second time.
  isRecordOpen = false;
  data.playSec = static_cast<float>(Time::Now() - levelStartSeconds);
  // Has to come before the log lines and the table row, which read what it fills in.
  data.End(game);

  LogLine(Text::Format("Type {0} 종료", data.aiType));
  LogLine(Text::Format("{0} / 총 무브 : {1} / 시간 : {2}", data.state, data.totalMove, data.playSec));
  LogLine(data.GetLastMoveStr());
  if (data.state != Data::State::Clear) LogLine(Data::GetMissionStr(data.remainMission));
  if (!data.transformSlots.empty()) LogLine(Data::GetTransformSlotsStr(data.transformSlots));
  if (!data.transformBlocks.empty()) LogLine(Data::GetTransformBlocksStr(data.transformBlocks));
  log += '\n';

  TakeScreenshot(fmt::format("End_{}_", data.mapId));
  CreateCSV(data);
}

void AITesterMonitor::OnError(std::string_view message) {
  const InGameManager* game = InGameManager::Find();
  // Errors outside a running level are left out of the log, the screenshots and the notices.
  if (!game || game->state != GameState::Play) return;
  LogLine(fmt::format("Error : {}\n", message));
  TakeScreenshot(isRecordOpen ? fmt::format("Error_{}_", CurrentData()->mapId) : "Error_");
  SendErrorNotice(message);
  // Comes after the screenshot, whose name takes the map number from the open record.
  LevelEnd(*game);
}

std::string AITesterMonitor::GetLogHeader() const { return fmt::format("[{}] ", gameData.back().mapId); }

void AITesterMonitor::LogLine(std::string_view text) {
  log += fmt::format("{}{}\n", logHeader, text);
  if (txtLog) txtLog->SetText(log);
  isScrollDue = true;
}

}  // namespace Pebblegrid
