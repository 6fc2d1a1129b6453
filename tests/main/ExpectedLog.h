#pragma once

#include <string>
#include <string_view>

/// Any logged error, and any warning of missing content, fails the running test, unless one of these is alive and the
/// message contains its text. It fails the test itself if no such message came.
class ExpectedLog {
public:
  explicit ExpectedLog(std::string fragment);
  ~ExpectedLog();
  ExpectedLog(const ExpectedLog&) = delete;
  ExpectedLog& operator=(const ExpectedLog&) = delete;

  int Count() const { return count; }
  /// Counts the message for the expectations that it meets, and returns whether there was one.
  static bool Claim(std::string_view message);

private:
  std::string fragment;
  int count = 0;
};
