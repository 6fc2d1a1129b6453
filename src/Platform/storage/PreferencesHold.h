#pragma once

namespace Platform::Preferences {

/// While one lives, `Flush` writes nothing and returns false, so that changes made meanwhile reach the disk together:
/// the last hold to end flushes them all at once.
class FlushHold {
public:
  FlushHold();
  ~FlushHold();
  FlushHold(const FlushHold&) = delete;
  FlushHold& operator=(const FlushHold&) = delete;
};

}  // namespace Platform::Preferences
