#pragma once

#include <cstdint>

#include "Larchway.Module.Template/core/MonoSingleton.h"

/// The player's guild id and logo, and whether the player has ever joined a guild on this device.
class GuildIdManager : public MonoSingleton<GuildIdManager> {
public:
  static constexpr std::string_view kJoinedKey = "IsGuildJoin";

  /// A guild id other than 0 also marks the device as having joined; 0 leaves the mark.
  void SetId(std::int64_t id);
  void SetLogo(int logo) { Logo = logo; }
  void Init();

  std::int64_t Id = 0;
  /// 1-based; 0 is none.
  int Logo = 0;
  bool IsGuildJoined = false;
};
