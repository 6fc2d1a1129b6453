/*
 * Keeps the live expectations in one list and offers each message to them, from an expectation's
 * construction until its destructor checks the count.
 */
#include "main/ExpectedLog.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<ExpectedLog*> expectations;

}  // namespace

ExpectedLog::ExpectedLog(std::string fragment) : fragment(std::move(fragment)) { expectations.push_back(this); }

ExpectedLog::~ExpectedLog() {
  std::erase(expectations, this);
  if (count == 0) ADD_FAILURE() << "Nothing was logged that contains: " << fragment;
}

bool ExpectedLog::Claim(std::string_view message) {
  bool isExpected = false;
  // No early exit: one message counts for every expectation whose text it contains.
  for (ExpectedLog* expectation : expectations)
    if (message.find(expectation->fragment) != message.npos) {
      ++expectation->count;
      isExpected = true;
    }
  return isExpected;
}
