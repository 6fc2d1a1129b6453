#include "Ferrow/data/net/ServerPath.h"

#include "Ferrow/data/net/NetworkRequest.h"

namespace {

std::vector<const AnyServerPath*>& Paths() {
  static std::vector<const AnyServerPath*> paths;
  return paths;
}

}  // namespace

bool ServerPathInfo::IsOpen() const {
  switch (gate) {
    case ServerGate::None: return true;
    case ServerGate::Online: return NetworkRequest::IsNetVerified();
    case ServerGate::Token: return !NetworkManager::token().empty();
    case ServerGate::OnlineWithToken: return NetworkRequest::IsOnlineWithToken();
  }
  return false;
}

NetworkManager::Options ServerPathInfo::Options() const {
  // A plain path is still marked as one that would be enciphered: only the guild paths go plain, and that is how
  // the offline queue and the replay tell them.
  return {.encryptData = true,
          .isPassword = body == ServerBody::Plain,
          .isExceptStageServer = address == ServerAddress::Live};
}

const std::vector<const AnyServerPath*>& AnyServerPath::All() { return Paths(); }

void AnyServerPath::Add(const AnyServerPath* path) { Paths().push_back(path); }
