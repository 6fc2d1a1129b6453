#pragma once

#include <string_view>

#include "Tamblin.Analytics/Data/ReqBase.h"
#include "Tamblin.Analytics/Util/ParamMap.h"

namespace Tamblin::Analytics::Feature {

/// Collects custom events and posts them as one JSON array when the batch is full, and every delay. Events still in
/// it when the process ends are lost.
class BufferDispatcher {
public:
  BufferDispatcher() = delete;

  static constexpr float DefaultDelay = 1.0f;
  static constexpr int DefaultBufferCount = 10;
  static constexpr int DefaultMaxTryCount = 2;

  static void Add(const Data::ReqBase& record, const Util::ParamMap* customParams);
  /// Posts when the buffer holds a batch or more.
  static void Update();
  static void Post();
  /// Posts at once with a single try.
  static void FlushBuffer();
  /// Reads "delay", "buffer" and "try"; a reply that cannot be read leaves the settings as they were.
  static void SetSetting(std::string_view json);
  static void SetSetting(float delaySecond, int bufferCount, int maxTryCount);

  static float Delay();
  static int BufferCount();
  static int MaxTryCount();
  static size_t BufferedCount();
};

}  // namespace Tamblin::Analytics::Feature
