#pragma once

#include <string>

#include "Platform/ui/kit/Widget.h"

namespace Platform::Kit {

/// What a widget says, and which field its label is bound to. Made by `Term`, `Verbatim` or `Bind`.
struct Caption {
  /// `Term("Shop_Title").Bind(title)`.
  Caption Bind(Ref<Label>& field) && {
    label = &field;
    return std::move(*this);
  }
  /// For code that changes the term or fills its parameters.
  Caption Bind(Ref<LocalizedLabel>& field) && {
    localized = &field;
    return std::move(*this);
  }
  bool IsEmpty() const { return term.empty() && text.empty() && !label && !localized; }

  std::string term;
  std::string text;
  Ref<Label>* label = nullptr;
  Ref<LocalizedLabel>* localized = nullptr;
};

/// A text of content/text/, which follows the language.
inline Caption Term(std::string term) { return {.term = std::move(term)}; }
/// A text that is the same in every language, such as "x2".
inline Caption Verbatim(std::string text) { return {.text = std::move(text)}; }
/// A text that code sets.
inline Caption Bind(Ref<Label>& field) { return {.label = &field}; }
inline Caption Bind(Ref<LocalizedLabel>& field) { return {.localized = &field}; }

}  // namespace Platform::Kit
