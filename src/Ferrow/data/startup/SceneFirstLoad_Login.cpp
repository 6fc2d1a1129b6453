#include "Ferrow/data/startup/LoginCompletion.h"
#include "Ferrow/data/startup/SceneFirstLoad.h"
#include "Platform/core/Task.h"

Task<> SceneFirstLoad::LoginCompleteProcess(std::string authPlatform, std::string authId, std::string nickName) {
  const Ref<SceneFirstLoad> self(this);
  // A scene that is gone no longer waits for its build info.
  co_await LoginCompletion::Process(std::move(authPlatform), std::move(authId), std::move(nickName),
                                    [self] { return self && self->tryingGetBuildInfo; });
  if (self) self->tryingLogin = false;
}
