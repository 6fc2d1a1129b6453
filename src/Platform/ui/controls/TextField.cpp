/*
 * Keyboard, pointer and clipboard all work on one `TextEdit`, and the label, caret and highlights
 * are shown from it. While focused, the field reads keystrokes in the input phase: keys go to
 * `Press`, and text to `Type`, which filters each character before inserting it. A changed text
 * goes through `ShowText` before the event is raised, while a mere caret move needs only
 * `ShowCaret`. `ShowText` ends in `ShowCaret`, which places the marks and scrolls the label.
 */
#include "Platform/ui/controls/TextField.h"

#include "Platform/core/Text.h"
#include "Platform/core/Time.h"
#include "Platform/device/Clipboard.h"
#include "Platform/scene/ComponentRegistry.h"
#include "Platform/ui/EventSystem.h"
#include "Platform/ui/Image.h"
#include "Platform/ui/Label.h"

namespace Platform {
namespace {

constexpr float kCaretWidthUnits = 3;
constexpr double kBlinkSeconds = 1;

bool IsControlCharacter(char32_t character) { return character < U' ' || (character >= 0x7F && character < 0xA0); }

/// The least change to `shift` that brings a stretch into the view. It leaves no more room behind the text than it
/// must.
float ShiftToShow(float shift, Vec2 stretch, Vec2 text, Vec2 view) {
  // For a view of 0 to 100 and a text of 0 to 150, the shift stays within -50 to 0. A caret at 120
  // to 123 then turns a shift of 0 into -23.
  shift = std::clamp(shift, std::min(0.f, view.y - text.y), std::max(0.f, view.x - text.x));
  return std::max(view.x - stretch.x, std::min(shift, view.y - stretch.y));
}

Vec2 Extent(const Rect& rect, Axis axis) { return {Along(rect.Min(), axis), Along(rect.Max(), axis)}; }

}  // namespace

REGISTER_COMPONENT(TextField);

void TextField::SetText(std::string text) {
  if (text == Text()) return;
  SetTextWithoutNotify(text);
  onValueChanged.Raise(text);
}

void TextField::SetTextWithoutNotify(std::string text) {
  if (text == Text()) return;
  edit.SetText(std::move(text));
  ShowText();
}

void TextField::Focus() {
  if (CanInteract()) EventSystem::SetFocus(&GetNode());
}

void TextField::EndEdit() {
  if (isFocused) EventSystem::SetFocus(nullptr);
}

void TextField::OnPointerDown(const PointerEvent& event) {
  Selectable::OnPointerDown(event);
  MoveToPointer(event, Input::IsKeyHeld(Key::Shift));
}

void TextField::OnDrag(const PointerEvent& event) { MoveToPointer(event, true); }

void TextField::OnFocusGained() {
  if (!CanInteract()) return;
  isFocused = true;
  blinkStart = Time::RealNow();
  edit.MoveTo(Text().size());
  // In the input phase, so that Escape ends the edit before any popup can take it for Back.
  keyboard = Input::OnApplied().Subscribe(Lifetime(this), [this] { ReadKeyboard(); });
  ShowText();
}

void TextField::OnFocusLost() {
  // The flag is cleared before the event is raised, so a handler that calls `EndEdit` does nothing
  // more. A focus that was refused while locked raises no event.
  if (!std::exchange(isFocused, false)) return;
  keyboard.Cancel();
  ShowText();
  onEndEdit.Raise(std::string(Text()));
}

void TextField::Awake() {
  // It may be a clone of the field that has the keyboard.
  isFocused = false;
  keyboard = {};
}

void TextField::OnEnable() {
  Selectable::OnEnable();
  ShowText();
}

void TextField::OnDisable() {
  Selectable::OnDisable();
  EndEdit();
}

void TextField::ReadKeyboard() {
  // Back is consumed only by a field that can interact; a locked one ends its edit and leaves the
  // key to others.
  if (!CanInteract() || Input::ConsumeBack()) return EndEdit();
  for (const Input::Keystroke& stroke : Input::Keystrokes()) {
    // Asked for each stroke, because Enter or a handler of the one before may have ended the edit.
    if (!isFocused || !EventSystem::IsEnabled()) break;
    const std::string before = Text();
    stroke.key ? Press(stroke) : Type(stroke.text);
    blinkStart = Time::RealNow();
    if (Text() == before) continue;
    ShowText();
    onValueChanged.Raise(std::string(Text()));
  }
  // Runs without keystrokes too, since this is what makes the caret blink.
  ShowCaret();
}

void TextField::Press(const Input::Keystroke& stroke) {
  switch (*stroke.key) {
    case Key::Left: return edit.MoveLeft(stroke.withShift);
    case Key::Right: return edit.MoveRight(stroke.withShift);
    case Key::Up: return MoveByLine(1, stroke.withShift);
    case Key::Down: return MoveByLine(-1, stroke.withShift);
    case Key::Home: return edit.MoveTo(0, stroke.withShift);
    case Key::End: return edit.MoveTo(Text().size(), stroke.withShift);
    case Key::Backspace: return edit.DeleteBackward();
    case Key::Delete: return edit.DeleteForward();
    case Key::Enter:
      if (isMultiline) return Type("\n");
      // Ended before the submit is raised, so a handler that calls `Focus` for the next entry is
      // not undone.
      EndEdit();
      return onSubmit.Raise(std::string(Text()));
    default:
      if (stroke.withControl) PressShortcut(*stroke.key);
  }
}

void TextField::PressShortcut(Key key) {
  if (key == Key::A) edit.SelectAll();
  if (key == Key::V) Type(Clipboard::Get());
  // Copied before the cut below deletes it. Without a selection the clipboard keeps what it has.
  if ((key == Key::C || key == Key::X) && edit.HasSelection()) Clipboard::Set(edit.Selection());
  if (key == Key::X) edit.ReplaceSelection({});
}

void TextField::Type(std::string_view typed) {
  for (char32_t added : Text::Decode(typed)) {
    // Worked out afresh for each character, since the first one replaces the selection. Counting
    // without the selection lets a full field be typed over: with a limit of 5 and 2 of 5
    // characters selected, 2 fit.
    const std::string rest = edit.WithoutSelection();
    if (characterLimit > 0 && Text::CodePointCount(rest) >= characterLimit) return;
    // An unfit character is skipped and the rest go on, so pasting "1a2" where only digits fit
    // gives "12".
    if (!Admits(rest, edit.SelectionStart(), added)) continue;
    if (onValidateInput) added = onValidateInput(rest, static_cast<int>(edit.SelectionStart()), added);
    // A validator drops a character by returning 0; what it returns instead is not put through
    // `Admits` again.
    if (added != 0) edit.ReplaceSelection(Text::Encode({&added, 1}));
  }
}

bool TextField::Admits(const std::string& text, size_t offset, char32_t added) const {
  if (content == Content::Any) return !IsControlCharacter(added) || (added == U'\n' && isMultiline);
  // Nothing may stand before a minus sign, and the next line allows one only at the start.
  if (offset == 0 && text.starts_with('-')) return false;
  if (added == U'-') return offset == 0;
  if (added == U'.') return content == Content::Decimal && !Text::Contains(text, ".");
  return added >= U'0' && added <= U'9';
}

void TextField::MoveByLine(float lines, bool selects) {
  if (!isMultiline || !label) return;
  const Rect at = Setting().CaretAt(edit.Caret());
  // Aims one line height above or below the caret's centre, as y grows upwards, and takes the
  // offset found there.
  edit.MoveTo(Setting().OffsetAt(at.Center() + Vec2(0, lines * at.height)), selects);
}

void TextField::MoveToPointer(const PointerEvent& event, bool selects) {
  if (!isFocused || !label) return;
  edit.MoveTo(Setting().OffsetAt(label->GetRect().ScreenToLocalPoint(event.position)), selects);
  blinkStart = Time::RealNow();
  ShowCaret();
}

void TextField::ShowText() {
  if (placeholder) placeholder->SetActive(Text().empty());
  if (focusMark) focusMark->SetActive(isFocused);
  if (!label) return;
  TextStyle style = label->Style();
  // Tags that are typed show as plain text.
  style.hasMarkup = false;
  style.wraps = isMultiline;
  // Text longer than the label is scrolled by `ScrollTo`.
  style.overflow = TextOverflow::Spill;
  label->SetStyle(style);
  label->SetText(Text());
  ShowCaret();
}

void TextField::ShowCaret() {
  if (!label) return;
  if (!isFocused) {
    label->GetRect().SetAnchoredPosition({});
    ShowMark(caret, {}, {});
    for (Ref<Image>& highlight : highlights) ShowMark(highlight, {}, {});
    return;
  }
  const TextLayout& setting = Setting();
  const Rect at = setting.CaretAt(edit.Caret());
  const Rect bar{at.x, at.y, kCaretWidthUnits, at.height};
  // Lit for the first half of each period: 0.3 seconds after a keystroke it shows, at 0.7 it does
  // not.
  const bool isLit = std::fmod(Time::RealNow() - blinkStart, kBlinkSeconds) < kBlinkSeconds / 2;
  ShowMark(caret, isLit && !edit.HasSelection() ? bar : Rect{}, label->Style().color);
  ShowSelection(setting);
  // Follows the bar even while it is unlit, or the text would not keep up with the caret.
  ScrollTo(bar, setting.Bounds());
}

void TextField::ShowSelection(const TextLayout& setting) {
  const Rect from = setting.CaretAt(edit.SelectionStart());
  const Rect to = setting.CaretAt(edit.SelectionEnd());
  const Rect box = label->GetRect().LocalRect();
  // On one line the first part is enough and the others stay empty. Otherwise they run from the
  // start to the right edge, over the full lines between, and from the left edge to the end.
  std::array<Rect, 3> parts{Rect::FromCorners(from.Min(), to.Max())};
  if (from.y != to.y)
    parts = {Rect::FromCorners(from.Min(), {box.Max().x, from.Max().y}),
             Rect::FromCorners({box.x, to.Max().y}, {box.Max().x, from.y}), Rect::FromCorners({box.x, to.y}, to.Max())};
  for (size_t i = 0; i < parts.size(); ++i) ShowMark(highlights[i], parts[i], selectionColor);
}

void TextField::ScrollTo(const Rect& caretRect, const Rect& textBounds) {
  const Axis axis = isMultiline ? Axis::Vertical : Axis::Horizontal;
  RectTransform& rect = label->GetRect();
  Vec2 shift = rect.AnchoredPosition();
  Along(shift, axis) = ShiftToShow(Along(shift, axis), Extent(caretRect, axis), Extent(textBounds, axis),
                                   Extent(rect.LocalRect(), axis));
  rect.SetAnchoredPosition(shift);
}

const TextLayout& TextField::Setting() {
  // Uses the label's own style and box, so that offsets and places agree with what is drawn. Each
  // call sets the same member again, which changes what an earlier reference shows.
  layout.Set(Text(), label->Style(), label->GetRect().LocalRect());
  return layout;
}

void TextField::ShowMark(Ref<Image>& mark, const Rect& rect, const Color& color) {
  if (!mark) {
    // A mark is created when it first has something to show.
    if (rect.IsEmpty()) return;
    mark = RectTransform::Create("Mark", label->GetNode()).GetNode().Add<Image>();
    mark->SetSprite(Sprite::White());
    // Otherwise the mark could take presses meant for the field.
    mark->raycastTarget = false;
  }
  mark->SetEnabled(!rect.IsEmpty());
  mark->color = color;
  // Local coordinates start at the pivot but the pin at the bottom left corner, hence the
  // subtraction.
  mark->GetRect().Pin(Anchor::kBottomLeft, rect.Min() - label->GetRect().LocalRect().Min(), rect.Size());
}

}  // namespace Platform
