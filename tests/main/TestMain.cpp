#include <gmock/gmock.h>

#include "Platform/Prelude.h"
#include "Platform/core/CloneMemory.h"
#include "Platform/core/FrameLoop.h"
#include "Platform/core/Log.h"
#include "Platform/core/Random.h"
#include "Platform/storage/DataFolder.h"
#include "main/ExpectedLog.h"

namespace {

/// Gives every test a fresh application, and fails it for what it logs unexpectedly.
class FreshApplication : public testing::EmptyTestEventListener {
  void OnTestStart(const testing::TestInfo&) override { Random::Seed(1); }
  void OnTestEnd(const testing::TestInfo& test) override {
    FrameLoop::Shutdown();
    // The leak checker cannot see into the copies' slabs, so what a test leaves of a copy is counted here.
    const size_t left = detail::CloneMemory::Now().blocks;
    if (left > copiesLeft)
      ADD_FAILURE() << test.test_suite_name() << "." << test.name() << " left " << left - copiesLeft
                    << " objects or handles' anchors of copied nodes that were never freed";
    copiesLeft = left;
  }
  size_t copiesLeft = 0;

  Log::Listener watch{[](LogLevel level, std::string_view message) {
    const bool isFault = level == LogLevel::Error || message.starts_with(Log::kMissingPrefix);
    if (!ExpectedLog::Claim(message) && isFault) ADD_FAILURE() << "Unexpected in the log: " << message;
  }};
};

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleMock(&argc, argv);
  Log::SetConsoleLevel(LogLevel::Warning);
  DataFolder::UseTemporaryByDefault();
  testing::TestEventListeners& listeners = testing::UnitTest::GetInstance()->listeners();
  FreshApplication* fresh = new FreshApplication;
  listeners.Append(fresh);
  const int result = RUN_ALL_TESTS();
  delete listeners.Release(fresh);
  return result;
}
