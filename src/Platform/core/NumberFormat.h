#pragma once

#include <cstdint>
#include <string>
#include <string_view>

/// The number formats behind `Text::Number`, which tells them.
namespace Platform::detail {

std::string FormatNumber(std::int64_t number, std::string_view format);
std::string FormatNumber(float number, std::string_view format);
std::string FormatNumber(double number, std::string_view format);

}  // namespace Platform::detail
