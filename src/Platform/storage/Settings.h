#pragma once

#include <string>
#include <string_view>

namespace Platform {

/// Addresses, keys and switches that differ between installations. Never log their values.
///
/// `content/settings.json` is one flat object that names every setting with a default that runs locally, and
/// `settings.json` in the data folder may give other values. When that file is faulty, one warning names it and the
/// fault, and the defaults hold. Asking for a setting that does not exist, or as the wrong type, throws `FormatError`.
namespace Settings {

std::string GetString(std::string_view key);
double GetNumber(std::string_view key);
bool GetBool(std::string_view key);

/// Gives a text setting a value until shutdown, as a command-line flag does.
void Override(std::string_view key, std::string_view value);

}  // namespace Settings
}  // namespace Platform
