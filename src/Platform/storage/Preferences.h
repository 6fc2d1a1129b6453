#pragma once

#include <string>
#include <string_view>

namespace Platform {

/// Small values by key, kept in `preferences.db` in the data folder.
///
/// Changes are seen at once and reach the disk, all or none, with `Flush` or at shutdown. A store that cannot be
/// understood is set aside and an empty one begun. A key that is absent or holds another type gives the fallback.
namespace Preferences {

int GetInt(std::string_view key, int fallback = 0);
float GetFloat(std::string_view key, float fallback = 0);
std::string GetString(std::string_view key, std::string_view fallback = {});
bool HasKey(std::string_view key);

void SetInt(std::string_view key, int value);
void SetFloat(std::string_view key, float value);
void SetString(std::string_view key, std::string value);
void DeleteKey(std::string_view key);
void DeleteAll();

/// Once this has returned true, the changes survive a crash. Otherwise they are kept for the next try.
bool Flush();

}  // namespace Preferences
}  // namespace Platform
