// The members of the toolbox that work on nodes, the screen, data and the device.

#include <cmath>

#include "Ferrow/common/utils/GameUtils.h"
#include "Ferrow/common/utils/Version.h"
#include "Ferrow/common/utils/WebForm.h"
#include "Platform/animation/ParticleSystem.h"
#include "Platform/core/Text.h"
#include "Platform/core/Time.h"
#include "Platform/device/DeviceInfo.h"
#include "Platform/render/SpriteRenderer.h"
#include "Platform/scene/Camera.h"
#include "Platform/scene/Node.h"
#include "Platform/services/Haptics.h"
#include "Platform/storage/Content.h"
#include "Platform/ui/Canvas.h"
#include "Platform/ui/EventSystem.h"

namespace Modules::GameUtils {
namespace {

using namespace Platform;

// The gate in front of the node tree functions; the null test has to come first because the second
// test reads the node.
bool IsUsable(const Node* obj) { return obj && !obj->IsDestroyPending(); }

/// The text that a form field or a map holds for a JSON value.
std::string FieldText(const JsonReader& value) {
  if (value.IsText()) return value.Text();
  // Booleans are written with a capital letter, unlike the `true` and `false` of JSON, so they
  // must be caught before the general dump.
  if (value.IsBool()) return value.Bool() ? "True" : "False";
  return value.Dump();
}

// Text can be well-formed JSON and still not fit, such as "[1]". Both callers go straight on to
// the members and rely on this check.
JsonReader ParseObject(std::string_view json) {
  JsonReader tree = JsonReader::Parse(json, "JSON text");
  if (!tree.IsObject()) tree.Fail("is not an object");
  return tree;
}

}  // namespace

std::string StringReplaceAt(std::string_view value, int index, char32_t newchar) {
  // Decoded first so that the index counts letters, not bytes: in "naïve" index 3 is the "v",
  // while byte 3 lies inside the "ï".
  std::u32string letters = Text::Decode(value);
  if (index < 0 || static_cast<size_t>(index) >= letters.size()) return std::string(value);
  letters[static_cast<size_t>(index)] = newchar;
  return Text::Encode(letters);
}

std::string GetResourcesStringFile(std::string_view fileName) {
  if (Text::IsBlank(fileName) || !IsContainedPath(fileName)) return {};
  // The exact name is tried before the longer ones, so "tips" wins over "tips.txt", and that over
  // "tips.json". An empty file and a missing one look the same to the caller.
  for (const char* extension : {"", ".txt", ".json"}) {
    const std::string path = std::string(fileName) + extension;
    if (Content::Exists(path)) return Content::Read(path);
  }
  return {};
}

WebForm JsonToWWWForm(std::string_view strInputJson) {
  WebForm form;
  for (const auto& [name, value] : ParseObject(strInputJson).Members())
    if (!value.IsNull()) form.AddField(name, FieldText(value));
  // Reached with no field for "{}" as well as for an object whose members are all null, such as
  // {"a":null}.
  if (!form.HasData()) form.AddField("this post is null", "0");
  return form;
}

// Unlike the form above, this keeps members whose value is null.
OrderedMap<std::string, JsonReader> JsonToDict(std::string_view strInputJson) {
  OrderedMap<std::string, JsonReader> members;
  for (auto& [name, value] : ParseObject(strInputJson).Members()) members.TryAdd(name, value);
  return members;
}

void EnableAllSpriteRenderer(Node* obj) {
  if (!IsUsable(obj)) return;
  for (SpriteRenderer* renderer : obj->GetAllInChildren<SpriteRenderer>(Include::Inactive)) renderer->SetEnabled(true);
}

// No earlier state is recorded, and this reaches fewer nodes than the enabling function. Disabling
// and then enabling is therefore no exact undo: renderers that were off before come on too.
void DisableAllSpriteRenderer(Node* obj) {
  if (!IsUsable(obj)) return;
  for (SpriteRenderer* renderer : obj->GetAllInChildren<SpriteRenderer>(Include::Active)) renderer->SetEnabled(false);
}

void SetLayers(Node* obj, int layer) {
  if (!IsUsable(obj)) return;
  obj->Walk(Include::Active, [&](Node& node) { node.layer = layer; });
}

void PlayChildrenParticleSystem(Node* obj) {
  if (!IsUsable(obj)) return;
  for (ParticleSystem* particles : obj->GetAllInChildren<ParticleSystem>(Include::Active)) particles->Play();
}

void RestartChildrenParticleSystem(Node* obj) {
  if (!IsUsable(obj)) return;
  for (ParticleSystem* particles : obj->GetAllInChildren<ParticleSystem>(Include::Active)) particles->Restart();
}

Vec3 Bezier(float t, Vec3 startPos, Vec3 pointPos, Vec3 TargetPos) {
  // Clamping once here is enough for the three unclamped blends below. Together they weigh the
  // points by (1-t)², 2t(1-t) and t²; at t = 0.5 that is 1/4, 1/2 and 1/4, so the curve is pulled
  // toward the middle point without reaching it.
  t = Clamp01(t);
  const Vec3 a = LerpUnclamped(startPos, pointPos, t);
  const Vec3 b = LerpUnclamped(pointPos, TargetPos, t);
  return LerpUnclamped(a, b, t);
}

Routine LookAtTarget(Ref<Node> objThrowItem, float throwFlyingTime) {
  if (!objThrowItem) co_return;
  float elapsed = 0;
  Vec3 remembered = objThrowItem->Position();
  while (elapsed < throwFlyingTime) {
    co_await NextFrame();
    // The object can go away while the routine is suspended, so it is checked again after each
    // wait and before it is touched.
    if (!objThrowItem || objThrowItem->IsDestroyPending()) co_return;
    const float delta = Time::Delta();
    elapsed += delta;
    const Vec3 current = objThrowItem->Position();
    // A stopped clock gives no direction to turn to.
    if (delta > 0) {
      const Vec3 velocity = (current - remembered) / delta;
      // In local space the object sits at the origin, so this point is also the direction of
      // travel as the object sees it.
      const Vec3 ahead = objThrowItem->InverseTransformPoint(current + velocity);
      // With x before y the angle is measured from the up axis, clockwise; the minus makes it a
      // counterclockwise turn. A direction of (1, 0) gives -90 and (0, 1) gives 0.
      const float turn = -Degrees(std::atan2(ahead.x, ahead.y));
      objThrowItem->SetLocalRotation(objThrowItem->LocalRotation() + turn);
    }
    // Updated even when the clock stood still, so the next velocity covers a single frame's
    // movement.
    remembered = current;
  }
}

Routine WaitFor(std::function<bool()> Action, float delay) {
  float elapsed = 0;
  while (elapsed <= delay) {
    // With a delay of 0.5 and frames of 0.2 seconds the count runs 0.2, 0.4, 0.6 and the loop ends
    // after the third true answer. The wait below still follows that answer, which puts the end in
    // the next frame.
    elapsed = Action() ? elapsed + Time::RealDelta() : 0;
    co_await NextFrame();
  }
}

bool IsUGUIHit(Vec2 _scrPos) {
  if (!EventSystem::IsEnabled()) return false;
  return EventSystem::RaycastAll(_scrPos).size() > 1;
}

Vec3 WorldToUISpace(const Canvas& parentCanvas, Vec3 worldPos) {
  const Camera* main = Camera::Main();
  if (!main) return worldPos;
  const Vec3 screen = main->WorldToScreenPoint(worldPos);
  const Node& canvasNode = parentCanvas.GetNode();
  // The screen point is taken back into the canvas's own coordinates; depth 0 there is the
  // canvas's plane, and the last step returns to world space.
  const Vec2 local = Canvas::LocalToScreen(canvasNode).InversePoint(Vec2(screen));
  return canvasNode.TransformPoint(Vec3(local, 0));
}

void StartVibrate() { Haptics::Play(HapticPreset::MediumImpact); }

bool IsEqualOrHighlIOSVersion(std::string_view targetVersion) {
  std::string system = DeviceInfo::Current().systemVersion;
  // The system name is stripped so that the bare number is left to compare: "iOS 17.2" becomes
  // "17.2".
  system = Text::Replace(Text::Replace(system, "iPhone OS ", ""), "iOS ", "");
  return Version(system) >= Version(targetVersion);
}

}  // namespace Modules::GameUtils
