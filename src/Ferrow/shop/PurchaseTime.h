#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "Platform/core/DateTime.h"

/// Purchase times are kept as Pacific wall-clock text, month first: "03/07/2023 14:05".
std::string FormatPurchaseTime(Platform::DateTime time);
/// None for text that is not such a time, seconds allowed.
std::optional<Platform::DateTime> ParsePurchaseTime(std::string_view text);
