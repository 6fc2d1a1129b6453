#pragma once

#include <string>

#include "Platform/core/Describe.h"

/// One entry of the design data's version list, as the server sends it and as "version.bin" keeps it.
struct PacketDataSpecDataVersion {
  /// Nothing reads it.
  int id = 0;
  /// The table's key, such as "option" or "map_data".
  std::string spec_name;
  /// In a saved list, 0 marks a table that was asked for, did not arrive and had no version here before.
  int version = 1;

  DESCRIBE(PacketDataSpecDataVersion, id, spec_name, version)
};
