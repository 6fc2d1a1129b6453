#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "Platform/animation/Tween.h"

namespace Platform {
class Label;
}

/// Numbers in a text that count to their new value instead of jumping. Each starts from `initialValue`, whatever the
/// text shows, writes it at once, and returns the tween for the caller to delay, ease or chain.
namespace TweenEx {
using namespace Platform;

Tween DOTextInt(Label& text, int initialValue, int finalValue, float duration,
                std::function<std::string(int)> convertor);
Tween DOTextInt(Label& text, int initialValue, int finalValue, float duration);
Tween DOTextFloat(Label& text, float initialValue, float finalValue, float duration,
                  std::function<std::string(float)> convertor);
Tween DOTextFloat(Label& text, float initialValue, float finalValue, float duration);
Tween DOTextLong(Label& text, std::int64_t initialValue, std::int64_t finalValue, float duration,
                 std::function<std::string(std::int64_t)> convertor);
Tween DOTextLong(Label& text, std::int64_t initialValue, std::int64_t finalValue, float duration);
Tween DOTextDouble(Label& text, double initialValue, double finalValue, float duration,
                   std::function<std::string(double)> convertor);
Tween DOTextDouble(Label& text, double initialValue, double finalValue, float duration);
/// The value followed by `addText`, as in "7/10".
Tween DOProTextInt(Label& text, std::string addText, int initialValue, int finalValue, float duration,
                   std::function<std::string(int)> convertor);
/// With `isNO`, the value has the group separator of the player's culture ("1,250").
Tween DOProTextInt(Label& text, std::string addText, int initialValue, int finalValue, float duration,
                   bool isNO = true);
}  // namespace TweenEx
