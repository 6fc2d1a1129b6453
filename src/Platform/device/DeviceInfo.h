#pragma once

#include <string>

namespace Platform {

/// Facts about the machine and the program.
struct DeviceInfo {
  /// Gathered on first use. A test may change them.
  static DeviceInfo& Current();

  /// 32 random hexadecimal digits, made once and kept in the data folder. It says nothing about the hardware.
  std::string id;
  std::string model;
  /// Such as "Linux" and "6.1.0".
  std::string systemName;
  std::string systemVersion;
  /// Such as "en" and "US".
  std::string language;
  std::string country;
  std::string appVersion;
  int memoryMegabytes = 0;
  int processorCount = 0;
};

}  // namespace Platform
