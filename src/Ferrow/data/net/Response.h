#pragma once

#include <string>

#include "Ferrow/data/net/RawJson.h"

/// The envelope of every reply of the game server. Only code 200 is a success.
struct Response {
  int code = 0;
  /// The server's message; nothing reads it.
  std::string msg;
  /// The reply record as it came, or an `EncryptedResponse` around it. Null when the key is absent.
  RawJson data;

  DESCRIBE(Response, code, msg, data)
};

/// The wrapper of an enciphered reply record: the Base64 cipher text of the record's JSON.
struct EncryptedResponse {
  std::string r;
  DESCRIBE(EncryptedResponse, r)
};
