/*
 * Every edit is a selection replaced by some text, and every caret move but `SelectAll` goes
 * through `MoveTo`, which keeps offsets valid.
 */
#include "Platform/ui/controls/TextEdit.h"

namespace Platform {

void TextEdit::SetText(std::string value) {
  text = std::move(value);
  MoveTo(text.size());
}

void TextEdit::MoveTo(size_t offset, bool selects) {
  caret = std::min(offset, text.size());
  while (caret > 0 && IsInsideCodePoint(caret)) --caret;
  if (!selects) anchor = caret;
}

void TextEdit::MoveLeft(bool selects) {
  if (HasSelection() && !selects) return MoveTo(SelectionStart());
  MoveTo(caret > 0 ? caret - 1 : 0, selects);
}

void TextEdit::MoveRight(bool selects) {
  if (HasSelection() && !selects) return MoveTo(SelectionEnd());
  // May run past the end of the text; `MoveTo` brings it back.
  size_t next = caret + 1;
  while (IsInsideCodePoint(next)) ++next;
  MoveTo(next, selects);
}

void TextEdit::SelectAll() {
  anchor = 0;
  caret = text.size();
}

void TextEdit::ReplaceSelection(std::string_view with) {
  const size_t start = SelectionStart();
  text.replace(start, SelectionEnd() - start, with);
  MoveTo(start + with.size());
}

void TextEdit::DeleteBackward() {
  // Selects the code point before the caret; at offset 0 nothing is selected and nothing goes.
  if (!HasSelection()) MoveLeft(true);
  ReplaceSelection({});
}

void TextEdit::DeleteForward() {
  if (!HasSelection()) MoveRight(true);
  ReplaceSelection({});
}

// UTF-8 continuation bytes are 10xxxxxx: in C3 A9, offset 1 is inside.
bool TextEdit::IsInsideCodePoint(size_t offset) const { return offset < text.size() && (text[offset] & 0xC0) == 0x80; }

}  // namespace Platform
