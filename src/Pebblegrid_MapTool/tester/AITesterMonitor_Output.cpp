// What the monitor sends out of the program: files and webhook notices. Neither may stop a run by failing.

#include <fstream>

#include "Pebblegrid_MapTool/tester/AITesterMonitor.h"
#include "Platform/core/Clock.h"
#include "Platform/core/Log.h"
#include "Platform/core/Record.h"
#include "Platform/net/Http.h"
#include "Platform/render/Rendering.h"
#include "Platform/storage/DataFolder.h"
#include "Platform/storage/Files.h"
#include "Platform/storage/Settings.h"

namespace Pebblegrid {
namespace {

// The eight names match, in order, the eight values that `CreateCSV` writes. Change both together.
constexpr const char* kTableHeader = "Gid,C/F,InitMove,RemainMove,InitCCW,RemainCCW,UserMergeCount,NatureMergeCount\n";

// The text comes before the title, and `SendMessageToJandi` fills the fields by position, so
// swapping them here would swap them in the notice.
struct JandiConnectInfo {
  std::string description;
  std::string title;

  DESCRIBE(JandiConnectInfo, description, title)
};

struct JandiAppEvent {
  std::string body;
  // Notices keep this colour, because `SendMessageToJandi` leaves the field out of its
  // initializer.
  std::string connectColor = "#FAC11B";
  std::vector<JandiConnectInfo> connectInfo;

  DESCRIBE(JandiAppEvent, body, connectColor, connectInfo)
};

std::string EventName() { return "Match3 Tester " + Settings::GetString("testerNickname"); }

}  // namespace

// Goes down to the second, so two calls can give different names. Callers that need one name twice
// must keep the result.
std::string AITesterMonitor::FileName() { return Clock::LocalNow().ToString("yyddMM_HHmmss"); }

std::filesystem::path AITesterMonitor::CSVPath() { return DataFolder::File(FileName() + ".csv"); }

std::filesystem::path AITesterMonitor::TextPath() { return DataFolder::File(FileName() + ".txt"); }

std::filesystem::path AITesterMonitor::GetScreenshotPath(std::string_view param) {
  // "End_12_" gives "End_12__" followed by the time and ".png". An empty `param` gives the time
  // alone.
  return DataFolder::File(fmt::format("{}{}{}.png", param, param.empty() ? "" : "_", FileName()));
}

void AITesterMonitor::TakeScreenshot(std::string_view param) {
  // The path is worked out inside `Contain` as well, so a failure there is handled like one in
  // rendering or saving.
  Contain("tester screenshot", [&] { Rendering::Screenshot().SavePng(GetScreenshotPath(param)); });
}

void AITesterMonitor::CreateCSV(const Data& data) {
  // An empty path marks the first row since the monitor was created. The name is then kept, so
  // that later rows join the same table instead of each starting a file under a new time.
  const bool isFirstRow = CSVTempPath.empty();
  if (isFirstRow) CSVTempPath = CSVPath();
  std::ofstream table(CSVTempPath, std::ios::app);
  if (isFirstRow) table << kTableHeader;
  // The second column has only two values: a play that an error ended while still `Playing` counts
  // as F, like a lost one.
  table << fmt::format("{},{},{},{},{},{},{},{}\n", data.mapId, data.state == Data::State::Clear ? 'C' : 'F',
                       data.initMove, data.remainMove, data.initCCW, data.remainCCW, data.userMergedCount,
                       data.natureMergedCount);
  // A failed open leaves the stream in a failed state, so this one check covers opening and
  // writing.
  if (!table.flush()) Log::Error("Cannot write to {}", CSVTempPath.string());
}

void AITesterMonitor::WriteTxt(std::string_view message) {
  // Kept in a variable so that the logged name is the one written, even if the second changes in
  // between.
  const std::filesystem::path path = TextPath();
  Files::Replace(path, fmt::format("{}\n", message));
  Log::Info("Log file created at {}", path.string());
}

std::string AITesterMonitor::WebhookUrl() { return Settings::GetString("testerWebhookUrl"); }

void AITesterMonitor::OnAIComplete(std::string_view endLevel) {
  SendMessageToJandi(EventName(), "테스트를 완료했어요! " + Settings::GetString("testerCheer"),
                     fmt::format("종료 레벨 {}", endLevel), "");
}

void AITesterMonitor::SendErrorNotice(std::string_view message) {
  // The log carries no stack traces.
  SendMessageToJandi(EventName(), "에러가 발생했어요. " + Settings::GetString("testerSignOff"), std::string(message),
                     "");
}

void AITesterMonitor::SendMessageToJandi(std::string eventName, std::string desc, std::string context,
                                         std::string stackTrace) {
  // This is a static method, so it must first make sure that there is a monitor. The flag was set
  // in `Awake`: adding an address to the settings later does not switch notices on.
  if (!IsLive() || !Find()->isJandiConnect) return;
  const JandiAppEvent notice{
      .body = std::move(eventName),
      .connectInfo = {
          {std::move(desc), "Desc"}, {std::move(context), "Context"}, {std::move(stackTrace), "StackTrace"}}};
  HttpRequest request{.method = "POST", .url = WebhookUrl(), .body = ToJson(notice)};
  request.headers["Content-Type"] = "application/json";
  request.headers["Accept"] = "application/vnd.tosslab.jandi-v2+json";
  // The empty callback drops the answer, so a notice that was refused leaves no trace here.
  Http::Send(std::move(request), Lifetime(), [](const HttpResponse&) {});
}

}  // namespace Pebblegrid
