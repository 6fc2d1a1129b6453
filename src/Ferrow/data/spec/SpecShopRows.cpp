/*
 * Reads and writes the coin goods' enum member, which overloads the general member readers so that
 * a row's id may be a name or a number.
 */
#include "Ferrow/data/spec/SpecShopRows.h"

#include <charconv>
#include <cmath>
#include <cstdint>

using namespace Platform;

void ReadSpecMember(const JsonReader& value, std::string_view, ShopCoin& field) {
  if (value.IsText()) {
    const std::string& text = value.Text();
    // Names are tried first; otherwise "3" gives 3, while "3x" gives 0 because text is left over.
    if (const std::optional<ShopCoin> member = ParseEnum<ShopCoin>(text)) {
      field = *member;
      return;
    }
    int number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    field = static_cast<ShopCoin>(error == std::errc() && end == text.data() + text.size() ? number : 0);
  } else if (value.IsNumber()) {
    const double number = value.Number();
    // Checked before the casts: 2.0 becomes 2, and 2.5 changes nothing.
    if (number == std::trunc(number) && number >= INT32_MIN && number <= INT32_MAX)
      field = static_cast<ShopCoin>(static_cast<int>(number));
  }
}

void WriteSpecMember(JsonWriter json, ShopCoin field) { json.SetInteger(static_cast<std::int64_t>(field)); }
