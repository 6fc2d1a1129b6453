#include "Backend/Server.h"

namespace Backend {

Server::Server(const Options& options)
    : database(options.dataFolder / "backend.db"),
      tool(database, options.shippedLevels),
      auth(options.auth),
      analytics(database, options.analytics),
      game(database, options.game, options.content, options.shippedLevels) {
  tool.AddRoutes(routes);
  auth.AddRoutes(routes);
  analytics.AddRoutes(routes);
  game.AddRoutes(routes);
  http.emplace(options.port, [this](const Request& request) { return Dispatch(request); });
}

Reply Server::Dispatch(const Request& request) const {
  const auto route = routes.find(request.method + ' ' + request.path);
  return route == routes.end() ? Reply{.status = 404} : route->second(request);
}

}  // namespace Backend
