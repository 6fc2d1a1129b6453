#pragma once

#include <memory>

#include "Ferrow/common/device/MMPBase.h"
#include "Larchway.Module.Template/core/MonoSingleton.h"

/// The attribution service as the game uses it: set up once at start-up, before the login, and told when the login
/// with the game server has completed.
class MMPConnectManager : public MonoSingleton<MMPConnectManager> {
public:
  void Init();
  /// Does nothing before `Init`.
  void SendEvent(MMPBase::EventName eventName);

  std::unique_ptr<MMPBase> MMPConnect;
};
