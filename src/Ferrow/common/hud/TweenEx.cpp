/*
 * Counts a number up or down in a label by turning each step of a value tween into text. The
 * public functions differ in number type and formatting and hand both to `Count`, which writes the
 * start value and builds the tween. The formatter then runs again at every step.
 */
#include "Ferrow/common/hud/TweenEx.h"

#include "Platform/animation/Tweens.h"
#include "Platform/core/Text.h"
#include "Platform/ui/Label.h"

namespace TweenEx {
namespace {

/// Writes the text at once and then at every step; the numbers go through the tweens' own interpolation, which keeps
/// whole numbers whole.
template <class T>
Tween Count(Label& text, T from, T to, float seconds, std::function<std::string(T)> show) {
  // Without this write the label would keep its old text until the tween's first step, which a
  // delay set by the caller can put off.
  text.SetText(show(from));
  const Ref<Label> label = text;
  // The closure holds its own copy of `show`, so whatever a formatter refers to has to stay valid
  // until the tween ends, long after this call has returned.
  return Tweens::Value<T>(text, from, to, seconds, [label, show](T value) { label->SetText(show(value)); });
}

template <class T>
std::string Plain(T value) {
  return Text::Number(value);
}

}  // namespace

// `convertor` runs for the first time before this returns, so an empty function fails right here
// with `std::bad_function_call`.
Tween DOTextInt(Label& text, int initialValue, int finalValue, float duration,
                std::function<std::string(int)> convertor) {
  return Count<int>(text, initialValue, finalValue, duration, std::move(convertor));
}

Tween DOTextInt(Label& text, int initialValue, int finalValue, float duration) {
  return Count<int>(text, initialValue, finalValue, duration, &Plain<int>);
}

Tween DOTextFloat(Label& text, float initialValue, float finalValue, float duration,
                  std::function<std::string(float)> convertor) {
  return Count<float>(text, initialValue, finalValue, duration, std::move(convertor));
}

Tween DOTextFloat(Label& text, float initialValue, float finalValue, float duration) {
  return Count<float>(text, initialValue, finalValue, duration, &Plain<float>);
}

Tween DOTextLong(Label& text, std::int64_t initialValue, std::int64_t finalValue, float duration,
                 std::function<std::string(std::int64_t)> convertor) {
  return Count<std::int64_t>(text, initialValue, finalValue, duration, std::move(convertor));
}

Tween DOTextLong(Label& text, std::int64_t initialValue, std::int64_t finalValue, float duration) {
  return Count<std::int64_t>(text, initialValue, finalValue, duration, &Plain<std::int64_t>);
}

Tween DOTextDouble(Label& text, double initialValue, double finalValue, float duration,
                   std::function<std::string(double)> convertor) {
  return Count<double>(text, initialValue, finalValue, duration, std::move(convertor));
}

Tween DOTextDouble(Label& text, double initialValue, double finalValue, float duration) {
  return Count<double>(text, initialValue, finalValue, duration, &Plain<double>);
}

Tween DOProTextInt(Label& text, std::string addText, int initialValue, int finalValue, float duration,
                   std::function<std::string(int)> convertor) {
  return Count<int>(text, initialValue, finalValue, duration,
                    [addText, convertor](int value) { return convertor(value) + addText; });
}

// Only the value is grouped, not the suffix: 1250 with `addText` "/2000" reads "1,250/2000" where
// commas separate groups, and "1250/2000" without `isNO`.
Tween DOProTextInt(Label& text, std::string addText, int initialValue, int finalValue, float duration, bool isNO) {
  return Count<int>(text, initialValue, finalValue, duration, [addText, isNO](int value) {
    return (isNO ? Text::Number(value, "N0") : Text::Number(value)) + addText;
  });
}

}  // namespace TweenEx
