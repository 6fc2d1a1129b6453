#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Platform/render/Texture.h"

namespace Tamblin::Network {

/// What a finished request reports. Only a completed exchange with a 2xx status is a success.
struct Response {
  bool Success = false;
  /// 0 when no response arrived.
  std::int64_t ResponseCode = 0;
};

struct ResponsePost : Response {
  /// Filled on failure too, so that an error body reaches the caller.
  std::string Text;
};

struct ResponseGet : Response {
  /// Only on success.
  std::optional<std::vector<std::uint8_t>> Data;

  /// `Data` read as UTF-8 text, or empty when there is none.
  std::string Text() const { return Data ? std::string(Data->begin(), Data->end()) : std::string(); }
};

struct ResponseGetTexture : Response {
  /// Only on success, and only when the body is a picture.
  std::optional<Platform::Texture> Texture;
  /// The picture's bytes as they came, beside `Texture`, for a caller that keeps a copy of it.
  std::optional<std::string> Data;
};

}  // namespace Tamblin::Network
