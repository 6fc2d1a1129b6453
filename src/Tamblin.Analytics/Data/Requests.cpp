/*
 * Fills in the records that the analytics dispatchers turn into JSON. Constructors read what holds
 * for the life of a record, such as token, device and carrier, while OnSpawn reads what can differ
 * each time a record is taken from the pool. A derived OnSpawn therefore has to call the base one.
 */
#include "Tamblin.Analytics/Data/Requests.h"

#include <fstream>

#include "Platform/core/Text.h"
#include "Platform/device/DeviceInfo.h"
#include "Platform/device/Screen.h"
#include "Platform/storage/Settings.h"
#include "Tamblin.Analytics/Data/DeviceSpecInfo.h"
#include "Tamblin.Analytics/Plugin/CarrierInfo.h"
#include "Tamblin.Analytics/TmblEvent.h"
#include "Tamblin.Analytics/Util/LanguageHelper.h"

namespace Tamblin::Analytics::Data {

using Platform::DeviceInfo;

namespace {

/// The value after the colon of the first line of /proc/cpuinfo that starts with `name`; empty where there is none.
std::string CpuFact(std::string_view name) {
  // A file that cannot be opened makes the first getline fail, so the result is empty, as for a
  // missing name.
  std::ifstream file("/proc/cpuinfo");
  // A line such as "cpu MHz : 2400.5" gives "2400.5"; a matching line without a colon is passed
  // over and the search goes on.
  for (std::string line; std::getline(file, line);)
    if (line.starts_with(name))
      if (const size_t colon = line.find(':'); colon != std::string::npos)
        return std::string(Platform::Text::Trim(std::string_view(line).substr(colon + 1)));
  return {};
}

}  // namespace

ReqBase::ReqBase(std::string eventName)
    : event_name(std::move(eventName)),
      token(TmblEvent::Token()),
      device_id(DeviceInfo::Current().id),
      bundle_id(Platform::Settings::GetString("applicationId")),
      app_version(DeviceInfo::Current().appVersion) {}

// The user can change while a record lies in the pool, so the id is read here and not in the
// constructor.
void ReqBase::OnSpawn() { custom_user_id = TmblEvent::UID(); }

ReqUserInfo::ReqUserInfo() : Req("user_info") { event_params.network_code = Plugin::CarrierInfo::GetNetworkOperator(); }

ReqProgress::ReqProgress() : Req("progress") {
  event_params.device_model = DeviceInfo::Current().model;
  event_params.network_code = Plugin::CarrierInfo::GetNetworkOperator();
}

ReqLoadingProgress::ReqLoadingProgress() : Req("loading_progress") {
  event_params.device_model = DeviceInfo::Current().model;
  event_params.network_code = Plugin::CarrierInfo::GetNetworkOperator();
}

void ReqSession::OnSpawn() {
  // Without this call the session would go out under the user id of an earlier use.
  ReqBase::OnSpawn();
  event_params.at = TmblEvent::ScreenView();
}

DevicesInfo::DevicesInfo() {
  const DeviceInfo& device = DeviceInfo::Current();
  const Platform::Vec2i screen = Platform::Screen::Size();
  device_model = device.model;
  os_version = device.systemName + ' ' + device.systemVersion;
  display_width = std::to_string(screen.x);
  display_height = std::to_string(screen.y);
  // What the machine does not tell is reported as 0, or as empty text.
  dpi = "0";
  cpu_name = CpuFact("model name");
  cpu_core = std::to_string(device.processorCount);
  // The fraction is cut off, so "2400.5" is reported as "2400"; text that is no number gives "0".
  const std::optional<double> megahertz = Platform::Text::ParseDouble(CpuFact("cpu MHz"));
  cpu_clock = std::to_string(megahertz ? static_cast<long long>(*megahertz) : 0);
  system_memory = std::to_string(device.memoryMegabytes);
  gpu_memory = "0";
  gpu_max_texture_size = "0";
  language = Util::LanguageHelper::LanguageTo2LetterISOCode();
}

}  // namespace Tamblin::Analytics::Data
