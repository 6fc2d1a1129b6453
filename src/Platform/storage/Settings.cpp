/*
 * Builds one map of settings when the state is made: the content file gives each name, type and
 * default, then the data folder's file may replace values. Lookups go through one typed helper
 * that throws on a missing name or another type, and overrides write into the same map, so later
 * reads see them and no file changes.
 */
#include "Platform/storage/Settings.h"

#include <map>
#include <variant>

#include "Platform/core/Log.h"
#include "Platform/core/ProcessState.h"
#include "Platform/storage/Content.h"
#include "Platform/storage/DataFolder.h"
#include "Platform/storage/Files.h"

namespace Platform {
namespace {

constexpr std::string_view kFileName = "settings.json";

using Value = std::variant<std::string, double, bool>;
using Values = std::map<std::string, Value, std::less<>>;

Value ReadValue(const JsonReader& json) {
  if (json.IsBool()) return json.Bool();
  if (json.IsNumber()) return json.Number();
  return json.Text();
}

// Works on its own copy and returns it only when the whole file passes, so a fault in the second
// entry also discards a valid first one.
Values WithPlayersFile(Values values) {
  const std::filesystem::path path = DataFolder::SettingsFolder() / kFileName;
  const std::optional<std::string> text = Files::Read(path);
  if (!text) return values;
  for (const auto& [key, json] : JsonReader::Parse(*text, path).Members()) {
    const auto setting = values.find(key);
    if (setting == values.end()) json.Fail("there is no such setting");
    Value value = ReadValue(json);
    // The variant's index stands for the type: a default of 8080 is a number, so "8080" in quotes
    // fails.
    if (value.index() != setting->second.index()) json.Fail("not of the same type as its default");
    setting->second = std::move(value);
  }
  return values;
}

struct SettingsState {
  SettingsState() {
    // This stands outside the try, so a fault in the defaults themselves is not caught here.
    for (const auto& [key, json] : Content::ReadJson(kFileName).Members()) values[key] = ReadValue(json);
    try {
      values = WithPlayersFile(values);
    } catch (const std::exception& error) {
      Log::Warning("{}; using the default settings", error.what());
    }
  }

  Values values;
};

ProcessState<SettingsState> state;

template <class T>
T& Setting(std::string_view key) {
  const auto found = state->values.find(key);
  if (found == state->values.end() || !std::holds_alternative<T>(found->second))
    throw FormatError(fmt::format("content/{}: no setting \"{}\" of that type", kFileName, key));
  return std::get<T>(found->second);
}

}  // namespace

std::string Settings::GetString(std::string_view key) { return Setting<std::string>(key); }

double Settings::GetNumber(std::string_view key) { return Setting<double>(key); }

bool Settings::GetBool(std::string_view key) { return Setting<bool>(key); }

void Settings::Override(std::string_view key, std::string_view value) { Setting<std::string>(key) = value; }

}  // namespace Platform
