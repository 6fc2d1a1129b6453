#pragma once

#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

/// The document tree. Its definition is slow to compile: include <nlohmann/json.hpp> only in the few source files that
/// edit trees freely, and use `JsonReader`, `JsonWriter` and Record.h everywhere else.
using Json = nlohmann::ordered_json;

/// Data that does not have the form it should. The message names the source, the field and the fault.
struct FormatError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

/// A place in a parsed document. Every accessor checks the type and throws a `FormatError` that says where.
class JsonReader {
public:
  /// Whether a record may hold keys that it has no field for. In our own content they are typing mistakes.
  enum class UnknownKeys { Ignore, Refuse };

  /// `source` names the text in errors. Nesting is bounded, so hostile input cannot exhaust the stack.
  static JsonReader Parse(std::string_view text, std::string source, UnknownKeys unknownKeys = UnknownKeys::Ignore);
  JsonReader(Json tree, std::string source, UnknownKeys unknownKeys = UnknownKeys::Ignore);

  bool IsNull() const;
  bool IsBool() const;
  bool IsNumber() const;
  bool IsText() const;
  bool IsArray() const;
  bool IsObject() const;

  bool Bool() const;
  std::int64_t Integer(std::int64_t min = INT64_MIN, std::int64_t max = INT64_MAX) const;
  double Number() const;
  const std::string& Text() const;

  std::vector<JsonReader> Elements() const;
  std::vector<std::pair<std::string, JsonReader>> Members() const;
  std::optional<JsonReader> Find(std::string_view key) const;
  /// A member that must be there.
  JsonReader operator[](std::string_view key) const;

  const Json& Tree() const { return *value; }
  std::string Dump() const;
  bool RefusesUnknownKeys() const { return unknownKeys == UnknownKeys::Refuse; }
  /// The source and the path in it, such as "levels/3.json: goals[1].count".
  std::string Where() const;
  [[noreturn]] void Fail(std::string_view fault) const;

private:
  /// The parsed tree and its name, which every reader into it shares.
  struct Document;

  JsonReader(std::shared_ptr<const Json> value, const Document* document, UnknownKeys unknownKeys)
      : value(std::move(value)), document(document), unknownKeys(unknownKeys) {}
  JsonReader Child(const Json& child) const { return {{value, &child}, document, unknownKeys}; }

  /// Shares the ownership of the whole document. The path to the place is worked out only when a message needs it.
  std::shared_ptr<const Json> value;
  const Document* document;
  UnknownKeys unknownKeys;
};

/// A place in a document being written. It stays valid until something is added beside it.
class JsonWriter {
public:
  /// A new document, holding null.
  JsonWriter();

  void SetNull();
  void SetBool(bool flag);
  void SetInteger(std::int64_t number);
  /// Writes the shortest text that reads back as the same `float`.
  void SetFloat(float number);
  void SetNumber(double number);
  void SetText(std::string_view text);
  void SetTree(const Json& tree);
  void SetEmptyArray();
  void SetEmptyObject();

  JsonWriter Append();
  JsonWriter operator[](std::string_view key);

  Json& Tree() const { return *value; }
  /// On one line, or indented by that many spaces a level.
  std::string Dump(int indent = -1) const;

private:
  explicit JsonWriter(std::shared_ptr<Json> value) : value(std::move(value)) {}

  std::shared_ptr<Json> value;
};

}  // namespace Platform
