#pragma once

#include "Platform/core/Json.h"

namespace Platform {

class Node;

/// Turns the JSON of a template into nodes. The format is told in docs/content.md.
namespace TemplateFile {

/// The JSON that a template key names, as it is written.
JsonReader Open(std::string_view key);
/// Fills `root`, which must be inactive in the hierarchy. Throws a `FormatError`.
void Build(const JsonReader& json, Node& root);

}  // namespace TemplateFile
}  // namespace Platform
