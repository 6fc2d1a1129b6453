#pragma once

#include <string>
#include <vector>

/// The game's side of an attribution service: it is set up once and told of a few events.
class MMPBase {
public:
  /// The events that the game reports, as indexes into `eventKeys`.
  enum class EventName { login = 0 };

  virtual ~MMPBase() = default;
  virtual void Init() = 0;
  virtual void SendEvent(EventName eventName) = 0;

protected:
  /// The service's token of each event.
  std::vector<std::string> eventKeys;
};
