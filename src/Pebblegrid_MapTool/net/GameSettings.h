#pragma once

#include <string>

namespace Pebblegrid {

/// Where the tool server is, from the settings "serverUrl" and "toolPrefix". They are read on first use.
class GameSettings {
public:
  GameSettings();
  static GameSettings& Instance();

  /// Ends in a slash.
  const std::string& ServerURL() const { return serverURL; }
  /// Selects one of the server's data sets.
  const std::string& Prefix() const { return prefix; }
  float DynamicBalanceRate() const { return dynamicBalanceRate; }
  void SetDynamicBalanceRate(float rate) { dynamicBalanceRate = rate; }

private:
  std::string prefix;
  std::string serverURL;
  float dynamicBalanceRate = 1.1f;
};

}  // namespace Pebblegrid
