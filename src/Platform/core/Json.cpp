/*
 * Reads and writes JSON through small handles into a shared tree. A reader or writer is a pointer
 * to one node that also owns the whole document, so a child may outlive the handle it came from.
 * Readers check the type first and send a mismatch to `Fail`, which asks `Where` for the path to
 * the node. Writers change the tree in place, and both sides dump through `DumpTree`.
 */
#include "Platform/core/Json.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

namespace Platform {
namespace {

constexpr int kMaxDepth = 100;

// Counts open brackets outside quoted text, so 100 levels pass and the 101st is refused. A
// backslash skips the next character: in "a\"[" the escaped quote does not end the text, and the
// bracket is not counted.
bool NestsTooDeeply(std::string_view text) {
  int depth = 0;
  bool isInText = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (isInText && c == '\\')
      ++i;
    else if (c == '"')
      isInText = !isInText;
    else if (!isInText && (c == '[' || c == '{') && ++depth > kMaxDepth)
      return true;
    else if (!isInText && (c == ']' || c == '}'))
      --depth;
  }
  return false;
}

// Bytes that are not valid UTF-8 come out as the replacement character; the library's default
// would throw. An indent of -1 puts everything on one line.
std::string DumpTree(const Json& tree, int indent) {
  return tree.dump(indent, ' ', false, Json::error_handler_t::replace);
}

/// Appends the steps from `tree` down to `place` ("goals[1].count"), if `place` is in it.
bool AppendPath(const Json& tree, const Json* place, std::string& path) {
  // Compares addresses, not values, so an equal value elsewhere in the tree is not mistaken for
  // the place.
  if (&tree == place) return true;
  const size_t start = path.size();
  if (tree.is_array()) {
    for (size_t i = 0; i < tree.size(); ++i) {
      ((path += '[') += std::to_string(i)) += ']';
      if (AppendPath(tree[i], place, path)) return true;
      // Cuts off the step that led nowhere before the next one is tried.
      path.resize(start);
    }
  } else if (tree.is_object()) {
    for (const auto& [key, member] : tree.get_ref<const Json::object_t&>()) {
      if (!path.empty() && !key.starts_with('[')) path += '.';
      path += key;
      if (AppendPath(member, place, path)) return true;
      path.resize(start);
    }
  }
  return false;
}

}  // namespace

struct JsonReader::Document {
  Json tree;
  std::string source;
};

JsonReader JsonReader::Parse(std::string_view text, std::string source, UnknownKeys unknownKeys) {
  // Has to come before parsing: `AppendPath` and the dump call themselves once for each level of
  // the tree.
  if (NestsTooDeeply(text)) throw FormatError(fmt::format("{}: nested too deeply", source));
  try {
    return {Json::parse(text), source, unknownKeys};
  } catch (const Json::parse_error& error) {
    // The parser's own message quotes the input, which may hold a secret.
    const std::string_view before = text.substr(0, error.byte > 0 ? error.byte - 1 : 0);
    throw FormatError(fmt::format("{}: not valid JSON at line {}", source, std::ranges::count(before, '\n') + 1));
  } catch (const Json::exception&) {
    // Reached by numbers too large for a double, such as 1e999, which the library does not report
    // as a parse error.
    throw FormatError(fmt::format("{}: a number is out of range", source));
  }
}

JsonReader::JsonReader(Json tree, std::string source, UnknownKeys unknownKeys) : unknownKeys(unknownKeys) {
  auto made = std::make_shared<const Document>(Document{std::move(tree), std::move(source)});
  document = made.get();
  // Shares ownership of the document but points at its tree. `document` is set first, because
  // `made` is empty after the move.
  value = {std::move(made), &document->tree};
}

bool JsonReader::IsNull() const { return value->is_null(); }
bool JsonReader::IsBool() const { return value->is_boolean(); }
bool JsonReader::IsNumber() const { return value->is_number(); }
bool JsonReader::IsText() const { return value->is_string(); }
bool JsonReader::IsArray() const { return value->is_array(); }
bool JsonReader::IsObject() const { return value->is_object(); }

bool JsonReader::Bool() const {
  if (!IsBool()) Fail("expected true or false");
  return value->get<bool>();
}

// Accepts a float that is whole, so 1e3 reads as 1000 while 2.5 is refused. Floats count only up
// to 2^53, beyond which neighbouring whole numbers share one double. An unsigned value above
// INT64_MAX, such as 9223372036854775808, would turn negative and is refused as well.
std::int64_t JsonReader::Integer(std::int64_t min, std::int64_t max) const {
  constexpr double kLargestExactWhole = 1ll << 53;
  const double approximate = Number();
  if (approximate != std::trunc(approximate)) Fail("expected a whole number");
  const bool fits = value->is_number_float() ? std::abs(approximate) <= kLargestExactWhole
                                             : !value->is_number_unsigned() || value->get<std::uint64_t>() <= INT64_MAX;
  // Converts only what fits, since casting a double outside the range of the integer is undefined.
  // The 0 is never returned, because `Fail` throws.
  const std::int64_t number = fits ? value->get<std::int64_t>() : 0;
  if (!fits || number < min || number > max) Fail(fmt::format("expected a number from {} to {}", min, max));
  return number;
}

double JsonReader::Number() const {
  if (!IsNumber()) Fail("expected a number");
  return value->get<double>();
}

// The reference points into the shared tree and lasts as long as some reader keeps the document
// alive.
const std::string& JsonReader::Text() const {
  if (!IsText()) Fail("expected a text");
  return value->get_ref<const std::string&>();
}

std::vector<JsonReader> JsonReader::Elements() const {
  if (!IsArray()) Fail("expected a list");
  std::vector<JsonReader> elements;
  elements.reserve(value->size());
  for (const Json& element : *value) elements.push_back(Child(element));
  return elements;
}

std::vector<std::pair<std::string, JsonReader>> JsonReader::Members() const {
  if (!IsObject()) Fail("expected an object");
  std::vector<std::pair<std::string, JsonReader>> members;
  members.reserve(value->size());
  for (const auto& [key, member] : value->get_ref<const Json::object_t&>()) members.emplace_back(key, Child(member));
  return members;
}

// Looks through the members one by one. A member that holds null is found; `nullopt` means that
// the key is absent.
std::optional<JsonReader> JsonReader::Find(std::string_view key) const {
  if (!IsObject()) Fail("expected an object");
  for (const auto& [name, member] : value->get_ref<const Json::object_t&>())
    if (name == key) return Child(member);
  return std::nullopt;
}

JsonReader JsonReader::operator[](std::string_view key) const {
  std::optional<JsonReader> member = Find(key);
  // The error carries the path of this object, as the missing member has none.
  if (!member) Fail(fmt::format("\"{}\" is missing", key));
  return *std::move(member);
}

std::string JsonReader::Dump() const { return DumpTree(*value, -1); }

std::string JsonReader::Where() const {
  std::string path;
  AppendPath(document->tree, value.get(), path);
  return path.empty() ? document->source : fmt::format("{}: {}", document->source, path);
}

void JsonReader::Fail(std::string_view fault) const { throw FormatError(fmt::format("{}: {}", Where(), fault)); }

JsonWriter::JsonWriter() : value(std::make_shared<Json>()) {}

void JsonWriter::SetNull() { *value = nullptr; }
void JsonWriter::SetBool(bool flag) { *value = flag; }
void JsonWriter::SetInteger(std::int64_t number) { *value = number; }
void JsonWriter::SetNumber(double number) { *value = number; }
void JsonWriter::SetText(std::string_view text) { *value = text; }
void JsonWriter::SetTree(const Json& tree) { *value = tree; }
void JsonWriter::SetEmptyArray() { *value = Json::array(); }
void JsonWriter::SetEmptyObject() { *value = Json::object(); }

// Goes through the shortest decimal text, because widening 0.1f directly would be written as
// 0.10000000149011612. Parsed again as a double, "0.1" stays 0.1 in the output.
void JsonWriter::SetFloat(float number) {
  const std::string shortest = fmt::to_string(number);
  double widened = number;
  std::from_chars(shortest.data(), shortest.data() + shortest.size(), widened);
  SetNumber(widened);
}

// Turns a null value into an array first; on anything but null or an array the library throws.
JsonWriter JsonWriter::Append() { return JsonWriter({value, &value->emplace_back()}); }

// Turns null into an object and adds the key if it is new. An addition can move the other members,
// which leaves earlier writers to them dangling.
JsonWriter JsonWriter::operator[](std::string_view key) { return JsonWriter({value, &(*value)[std::string(key)]}); }

std::string JsonWriter::Dump(int indent) const { return DumpTree(*value, indent); }

}  // namespace Platform
