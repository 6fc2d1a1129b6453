#pragma once

#include "Tamblin.Analytics/Data/ReqBase.h"

namespace Tamblin::Analytics::Data {

/// The machine, as text, read when the record is made.
struct DevicesInfo {
  DevicesInfo();

  std::string device_model;
  std::string os_version;
  std::string display_width;
  std::string display_height;
  std::string dpi;
  std::string cpu_name;
  std::string cpu_core;
  std::string cpu_clock;
  std::string system_memory;
  std::string gpu_memory;
  std::string gpu_name;
  std::string gpu_version;
  std::string gpu_max_texture_size;
  std::string language;
  DESCRIBE(DevicesInfo, device_model, os_version, display_width, display_height, dpi, cpu_name, cpu_core, cpu_clock,
           system_memory, gpu_memory, gpu_name, gpu_version, gpu_max_texture_size, language)
};

/// Sent until the service has taken it once on this device.
class DeviceSpecInfo : public Req<DevicesInfo> {
public:
  DeviceSpecInfo() : Req("device_spec_info") {}
};

}  // namespace Tamblin::Analytics::Data
