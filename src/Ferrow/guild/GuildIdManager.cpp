/*
 * Holds the guild id in memory, while preferences keep only the text "1" as the joined mark, from
 * which Init restores IsGuildJoined.
 */
#include "Ferrow/guild/GuildIdManager.h"

#include "Platform/core/Text.h"
#include "Platform/storage/Preferences.h"

void GuildIdManager::SetId(std::int64_t id) {
  Id = id;
  if (id == 0) return;
  Preferences::SetString(kJoinedKey, "1");
  IsGuildJoined = true;
}

void GuildIdManager::Init() {
  Id = 0;
  Logo = 0;
  IsGuildJoined = false;
  if (!Preferences::HasKey(kJoinedKey)) return;
  const std::string text = Preferences::GetString(kJoinedKey);
  Id = Text::ParseInt(text).value_or(0);
  IsGuildJoined = text == "1";
}
