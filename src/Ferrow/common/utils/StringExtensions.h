#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "Platform/core/Text.h"

/// Text helpers that give the same result on every device, whatever its language.
namespace StringExtensions {

/// The djb2 hash over the text's UTF-16 units, wrapping in 64 bits. 5381 for the empty text.
std::uint64_t djb2Hash(std::string_view s);
/// The same with bit 5 of every unit cleared, so that ASCII letters hash alike in either case: "abc" and "ABC" both
/// give 193443493. It also folds other units that differ only in that bit, such as "@" and "`".
std::uint64_t djb2HashCaseInsensitive(std::string_view s);

/// Numbers with "." for the decimal point and no grouping, flags as "True" and "False", anything else as its usual
/// text. For values that other programs read back, such as those of analytics events.
template <class T>
std::string ToInvariantString(const T& obj) {
  // The image-name hashes are 64-bit unsigned, which the platform's formats would read as signed.
  if constexpr (std::integral<T> && !std::same_as<T, bool> && !std::same_as<T, char>)
    return std::to_string(obj);
  else if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T>)
    return Platform::Text::Number(obj);
  else if constexpr (std::convertible_to<const T&, std::string_view>)
    return std::string(std::string_view(obj));
  else
    return Platform::FormatArgument(obj).ToString();
}

}  // namespace StringExtensions
