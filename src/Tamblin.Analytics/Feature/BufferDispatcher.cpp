/*
 * Gathers events as JSON in one process-wide buffer and hands them to NetDispatcher as a single
 * array. Add and SetSetting post through Update once the batch size is reached, and a loop started
 * by the first use posts whatever has gathered after each delay. A batch leaves the buffer before
 * it is sent, so one that fails is not put back.
 */
#include "Tamblin.Analytics/Feature/BufferDispatcher.h"

#include <nlohmann/json.hpp>

#include "Platform/core/ProcessState.h"
#include "Platform/core/Routine.h"
#include "Platform/core/Task.h"
#include "Tamblin.Analytics/Feature/NetDispatcher.h"

namespace Tamblin::Analytics::Feature {

using namespace Platform;

namespace {

struct BufferState {
  float delay = BufferDispatcher::DefaultDelay;
  int bufferCount = BufferDispatcher::DefaultBufferCount;
  int maxTryCount = BufferDispatcher::DefaultMaxTryCount;
  Json buffer = Json::array();
  bool isLooping = false;
};

ProcessState<BufferState> state;

Task<> DelayLoop() {
  while (true) {
    // The delay is read anew each round, so a changed setting counts from the next wait on.
    co_await RealSeconds(state->delay);
    BufferDispatcher::Post();
  }
}

/// The buffer begins with its first use, and its delay loop with it.
BufferState& Use() {
  BufferState& current = *state;
  if (!current.isLooping) {
    // Set before the loop starts, because the loop's own Post comes back through Use and must not
    // start another.
    current.isLooping = true;
    DelayLoop();
  }
  return current;
}

/// Empties the buffer into one JSON array.
std::string TakeBatch(BufferState& current) {
  std::string batch = current.buffer.dump();
  current.buffer = Json::array();
  return batch;
}

}  // namespace

void BufferDispatcher::Add(const Data::ReqBase& record, const Util::ParamMap* customParams) {
  // The event is turned into JSON here, so the buffer keeps no reference to the record or its
  // parameters.
  Use().buffer.push_back(TmblEventJson::ConvertJObject(record, customParams));
  Update();
}

void BufferDispatcher::Update() {
  // A negative count cast to size_t would be huge and never reached; raised to 0, it makes each
  // Add post at once. With a count of 10, the tenth event posts.
  if (Use().buffer.size() >= static_cast<size_t>(std::max(Use().bufferCount, 0))) Post();
}

void BufferDispatcher::Post() {
  BufferState& current = Use();
  if (current.buffer.empty()) return;
  NetDispatcher::RequestPost(NetDispatcher::EventUrl(), TakeBatch(current), nullptr, current.maxTryCount);
}

void BufferDispatcher::FlushBuffer() {
  BufferState& current = Use();
  if (current.buffer.empty()) return;
  NetDispatcher::RequestPostImmediately(NetDispatcher::EventUrl(), TakeBatch(current));
}

void BufferDispatcher::SetSetting(std::string_view json) {
  try {
    const JsonReader reply = JsonReader::Parse(json, "analytics settings");
    if (!reply.IsObject()) return;
    const auto read = [&](std::string_view key, auto fallback) {
      // A missing key gives the default, not the value now in use.
      const std::optional<JsonReader> member = reply.Find(key);
      if constexpr (std::is_same_v<decltype(fallback), float>)
        return member ? static_cast<float>(member->Number()) : fallback;
      else
        return member ? static_cast<int>(member->Integer(INT32_MIN, INT32_MAX)) : fallback;
    };
    // All three are read before one is stored, so a bad "try" does not leave a new delay behind.
    const float delay = read("delay", DefaultDelay);
    const int bufferCount = read("buffer", DefaultBufferCount);
    const int maxTryCount = read("try", DefaultMaxTryCount);
    SetSetting(delay, bufferCount, maxTryCount);
  } catch (const FormatError&) {
    // A reply that cannot be read leaves the settings as they were.
  }
}

void BufferDispatcher::SetSetting(float delaySecond, int bufferCount, int maxTryCount) {
  BufferState& current = Use();
  current.delay = delaySecond;
  current.bufferCount = bufferCount;
  current.maxTryCount = maxTryCount;
  // A smaller batch may already be full: with 7 events held, going from 10 to 5 posts all 7.
  Update();
}

float BufferDispatcher::Delay() { return Use().delay; }
int BufferDispatcher::BufferCount() { return Use().bufferCount; }
int BufferDispatcher::MaxTryCount() { return Use().maxTryCount; }
size_t BufferDispatcher::BufferedCount() { return Use().buffer.size(); }

}  // namespace Tamblin::Analytics::Feature
