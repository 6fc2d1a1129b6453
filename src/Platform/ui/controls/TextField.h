#pragma once

#include "Platform/device/Input.h"
#include "Platform/render/TextLayout.h"
#include "Platform/ui/Selectable.h"
#include "Platform/ui/controls/TextEdit.h"

namespace Platform {

class Image;
class Label;

/// A text that the player types, selects and pastes into. It is never read as markup.
///
/// A press gives it the keyboard; Enter, Escape or a press elsewhere ends the edit.
class TextField : public Selectable, public DragHandler {
public:
  /// What can be typed.
  DESCRIBED_NESTED_ENUM(Content, Any, Integer, Decimal)
  /// Sees the text and the byte offset at which a typed or pasted character would go. Returns the character to put
  /// there, or 0 to refuse it.
  using Validator = std::function<char32_t(const std::string& text, int offset, char32_t added)>;

  const std::string& Text() const { return edit.Text(); }
  /// Raises `onValueChanged` if the text changes. Neither the limit nor the validator applies.
  void SetText(std::string text);
  void SetTextWithoutNotify(std::string text);

  bool IsFocused() const { return isFocused; }
  void Focus();
  void EndEdit();

  void OnPointerDown(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void OnFocusGained() override;
  void OnFocusLost() override;

  /// Fills a parent that clips it, and is moved within that to keep the caret in view.
  Ref<Label> label;
  /// Active while the text is empty.
  Ref<Node> placeholder;
  /// Active while the field has the keyboard.
  Ref<Node> focusMark;
  Content content = Content::Any;
  /// In code points; 0 sets none.
  int characterLimit = 0;
  /// Wraps, and Enter begins a new line.
  bool isMultiline = false;
  Color selectionColor = Color::Hex(0x1FA2FF, 0.3f);

  Validator onValidateInput;
  Event<const std::string&> onValueChanged;
  /// Whenever it loses the keyboard.
  Event<const std::string&> onEndEdit;
  /// After `onEndEdit`, when Enter ended it.
  Event<const std::string&> onSubmit;

  DESCRIBE_DERIVED(TextField, Selectable, label, placeholder, focusMark, content, characterLimit, isMultiline,
                   selectionColor)

private:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  void ReadKeyboard();
  void Press(const Input::Keystroke& stroke);
  void PressShortcut(Key key);
  void Type(std::string_view typed);
  bool Admits(const std::string& text, size_t offset, char32_t added) const;
  void MoveByLine(float lines, bool selects);
  void MoveToPointer(const PointerEvent& event, bool selects);

  void ShowText();
  void ShowCaret();
  void ShowSelection(const TextLayout& setting);
  void ScrollTo(const Rect& caretRect, const Rect& textBounds);
  const TextLayout& Setting();
  /// Shows a coloured rectangle in the label's space, or hides it if it is empty.
  void ShowMark(Ref<Image>& mark, const Rect& rect, const Color& color);

  TextEdit edit;
  TextLayout layout;
  bool isFocused = false;
  Subscription keyboard;
  /// When the caret last moved; it blinks from then on.
  double blinkStart = 0;
  Ref<Image> caret;
  /// The selection's first line, its whole lines and its last line.
  std::array<Ref<Image>, 3> highlights;
};

}  // namespace Platform
