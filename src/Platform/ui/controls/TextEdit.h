#pragma once

#include <string>
#include <string_view>

namespace Platform {

/// A UTF-8 text with a caret and a selection. Offsets are bytes and always fall between code points.
class TextEdit {
public:
  const std::string& Text() const { return text; }
  /// Puts the caret at the end.
  void SetText(std::string value);

  size_t Caret() const { return caret; }
  size_t SelectionStart() const { return std::min(caret, anchor); }
  size_t SelectionEnd() const { return std::max(caret, anchor); }
  bool HasSelection() const { return caret != anchor; }
  std::string Selection() const { return text.substr(SelectionStart(), SelectionEnd() - SelectionStart()); }
  /// The text as it would be with the selection deleted.
  std::string WithoutSelection() const { return text.substr(0, SelectionStart()) + text.substr(SelectionEnd()); }

  void MoveTo(size_t offset, bool selects = false);
  void MoveLeft(bool selects);
  void MoveRight(bool selects);
  void SelectAll();

  void ReplaceSelection(std::string_view with);
  /// These two delete the selection if there is one.
  void DeleteBackward();
  void DeleteForward();

private:
  bool IsInsideCodePoint(size_t offset) const;

  std::string text;
  size_t caret = 0;
  /// The end of the selection that stays put.
  size_t anchor = 0;
};

}  // namespace Platform
