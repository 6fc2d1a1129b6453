#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "Platform/core/DateTime.h"
#include "Platform/core/Json.h"
#include "Platform/core/Math.h"
#include "Platform/core/OrderedMap.h"
#include "Platform/core/Random.h"
#include "Platform/core/Routine.h"
#include "Platform/core/Wait.h"

namespace Platform {
class Canvas;
class Label;
class Node;
}  // namespace Platform

class WebForm;

/// The game's shared toolbox: times and numbers written one way on every screen, conversions between the server's
/// timestamps and dates, and the waits that routines share.
namespace Modules::GameUtils {

using Platform::DateTime;

// Timestamps are whole seconds since 1970-01-01 00:00:00 UTC, as the server and the save keep them.

/// 1970-01-01 00:00:00 UTC.
DateTime Epoch();
DateTime ConvertToDateTime(int value);
/// `value` is taken as UTC, whatever it was made in. Truncated toward zero; a date past the 32-bit range gives the
/// nearest end of it rather than a wrapped number.
int ConvertToTimestamp(DateTime value);
float ConvertToTimestampDouble(DateTime value);
DateTime UnixTimeStampToDateTime(double unixTimeStamp);
/// Whole days from the midnight that began `startDate` to `curDate`, truncated toward zero. Both must be in one zone.
int GetDurationDay(DateTime startDate, DateTime curDate);

// Countdowns, in whole seconds. The day formats are translated once per run: a change of language keeps them.

/// "00:00:00" at 0 or less, "mm:ss" under an hour, "hh:mm:ss" under a day, then "TIME_FORMAT" with days and hours.
void SetLocalizedTimeFormat(Platform::Label& text, std::int64_t time);
/// The age of a guild message: "TIME_FORMAT0_TEAM" up to a second, then "TIME_FORMAT3_TEAM" (minutes, seconds),
/// "TIME_FORMAT2_TEAM" (hours, minutes) and "TIME_FORMAT1_TEAM" (days, hours).
void SetLocalizedTimeFormatLocal(Platform::Label& text, std::int64_t time);
/// "hh:mm:ss", "mm:ss" with `enableSimple` under an hour, "Dd:hh:mm:ss" from a day on.
std::string ConvertToTimeFormatString(int time, bool enableSimple = false);
/// "hh:mm:ss", or "DD hhH" from a day on.
std::string ConvertToTimeFormatString2(int time);

// Counts and prices, grouped by thousands with the separator of the device's culture.

/// The group separator of the device's language and country, which `Platform::DeviceInfo` holds.
std::string_view GroupSeparator();
std::string GetCurrencyNumberString(int number);
std::string GetCurrencyNumberString(unsigned number);
/// Rounded to a whole number, halves away from zero.
std::string GetCurrencyNumberString(double number);
void GetThousandCommaText(Platform::Label& txtValue, int value);
/// The decimal digit of `num` at `place`, counted from the right from 0. `place` must be below the number of digits.
int UnitsOfCount(int num, int place);

// Texts and data

/// A copy with the letter at `index` replaced; `value` itself when `index` is outside it. Letters are counted as code
/// points, which for the game's texts are the same as UTF-16 units.
std::string StringReplaceAt(std::string_view value, int index, char32_t newchar);
/// The text of a file under `content/`, or the empty text when there is none. A name that would lead out of the folder
/// finds nothing. A name without an extension also finds the file with ".txt" or ".json" after it.
std::string GetResourcesStringFile(std::string_view fileName);
/// A form with a field for each member of a JSON object whose value is not null: a text as it is, any other value as
/// its JSON. An object without such members gives the single field "this post is null" with the value 0. Throws a
/// `FormatError` when the text is not a JSON object.
WebForm JsonToWWWForm(std::string_view strInputJson);
/// The members of a JSON object by name. Throws a `FormatError` when the text is not a JSON object.
Platform::OrderedMap<std::string, Platform::JsonReader> JsonToDict(std::string_view strInputJson);

// Node trees. Each does nothing for a null node or one that is being destroyed.

/// Every sprite renderer at and below `obj`, under inactive nodes too.
void EnableAllSpriteRenderer(Platform::Node* obj);
/// Every sprite renderer at and below `obj` that is not under an inactive node.
void DisableAllSpriteRenderer(Platform::Node* obj);
/// `obj` and the active nodes below it.
void SetLayers(Platform::Node* obj, int layer);
void PlayChildrenParticleSystem(Platform::Node* obj);
/// Clears each particle system of the active subtree and runs it again from its start.
void RestartChildrenParticleSystem(Platform::Node* obj);

// Motion and the screen

/// The quadratic curve from `startPos` to `TargetPos` bent toward `pointPos`; `t` is clamped to 0..1.
Platform::Vec3 Bezier(float t, Platform::Vec3 startPos, Platform::Vec3 pointPos, Platform::Vec3 TargetPos);
/// Keeps a thrown object's local up axis turned along the way it moves, for `throwFlyingTime` seconds of game time or
/// until the object is gone.
Platform::Routine LookAtTarget(Platform::Ref<Platform::Node> objThrowItem, float throwFlyingTime);
/// Ends in the first frame after `Action` has returned true in consecutive frames that together last longer than
/// `delay` seconds of real time. A false answer starts the count again.
Platform::Routine WaitFor(std::function<bool()> Action, float delay);
/// Whether more than one graphic that takes the pointer lies under the screen point, such as a button on a panel.
bool IsUGUIHit(Platform::Vec2 _scrPos);
/// The point on the canvas's plane that shows over `worldPos` as the main camera sees it. With no main camera the
/// world point itself.
Platform::Vec3 WorldToUISpace(const Platform::Canvas& parentCanvas, Platform::Vec3 worldPos);

// The device

/// One vibration, through the haptics that the player can switch off.
void StartVibrate();
/// Whether the operating system's version is `targetVersion` or later, comparing up to three numbers.
bool IsEqualOrHighlIOSVersion(std::string_view targetVersion);

/// Mixes a list in place with the unseeded random source: for looks only, never for anything that must replay.
template <class List>
void Shuffle(List& list) {
  auto n = static_cast<int>(std::size(list));
  while (n > 1) {
    const int k = Platform::Random::Range(0, n);
    --n;
    using std::swap;
    swap(list[static_cast<size_t>(k)], list[static_cast<size_t>(n)]);
  }
}

/// Waits that routines share instead of making one per wait. A wait can be awaited by any number of routines at once:
/// each keeps its own count of what is left.
namespace YieldInstructionCache {

/// Until this frame has been drawn.
extern const Platform::Wait WaitForEndOfFrame;
extern const Platform::Wait WaitForFixedUpdate;
/// The one wait of that many seconds of game time; durations are told apart exactly, so 0.5 and 0.50001 differ.
/// The reference stays good for the rest of the run.
const Platform::Wait& WaitForSeconds(float seconds);

}  // namespace YieldInstructionCache
}  // namespace Modules::GameUtils
