#include "Backend/InProcess.h"

#include "Backend/Server.h"
#include "Platform/core/ProcessState.h"
#include "Platform/storage/DataFolder.h"
#include "Platform/storage/Settings.h"

namespace Backend {
namespace {

constexpr std::string_view kUrlSetting = "serverUrl";

Platform::ProcessState<std::optional<Server>> server;

}  // namespace

void StartUnlessNamed(std::string_view serverFlag) {
  using namespace Platform;
  if (!serverFlag.empty()) Settings::Override(kUrlSetting, serverFlag);
  if (!Settings::GetString(kUrlSetting).empty()) return;

  const Server::Options options{.dataFolder = DataFolder::Path()};
  Settings::Override(kUrlSetting, server->emplace(options).Url());
}

}  // namespace Backend
