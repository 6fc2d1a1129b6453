#pragma once

#include <memory>

#include "Ferrow/common/device/MMPBase.h"
#include "Platform/services/Attribution.h"

/// Reports to the attribution service with the game's account, whose token, secret and event tokens are settings.
class MMPAdapter : public MMPBase {
public:
  MMPAdapter();

  void Init() override;
  /// Tracks the event prepared for it, the same one each time; an event without one is ignored.
  void SendEvent(EventName eventName) override;

private:
  std::vector<std::shared_ptr<const AttributionEvent>> preparedEvents;
};
