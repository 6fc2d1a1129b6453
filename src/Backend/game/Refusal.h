#pragma once

#include <stdexcept>
#include <string>

namespace Backend {

/// A request that the game server answers with an error code instead of a record. The message is for the developer
/// who reads the reply; it never holds a token or a key.
struct Refusal : std::runtime_error {
  Refusal(int code, const std::string& message) : std::runtime_error(message), code(code) {}

  static constexpr int kBadRequest = 400;
  static constexpr int kUnauthorized = 401;
  static constexpr int kForbidden = 403;
  static constexpr int kNotFound = 404;
  static constexpr int kTooLarge = 413;
  static constexpr int kUnavailable = 503;

  int code;
};

}  // namespace Backend
