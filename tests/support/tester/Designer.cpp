/*
 * Drives the level editor as a user would, by queueing taps, keys and drags and stepping frames so
 * that they take effect. The constructor opens the editor and settles it; Alert and Report then
 * read the popup's labels back as text.
 */
#include "support/tester/Designer.h"

#include "Backend/InProcess.h"
#include "Pebblegrid_MapTool/editor/MapToolPopup.h"
#include "Platform/device/Clipboard.h"
#include "Platform/device/Screen.h"
#include "Platform/scene/Scenes.h"
#include "Platform/ui/Label.h"
#include "Platform/ui/controls/Dropdown.h"
#include "Platform/ui/controls/Toggle.h"

using namespace Pebblegrid::Maptool;

namespace {

void ShowEditor() {
  Screen::SetSize(MaptoolManager::kWindowSize);
  Backend::StartUnlessNamed();
  MaptoolManager::Show();
}

// Takes a pointer to member so that one lookup serves both labels; no popup and a hidden label
// both give an empty string.
std::string ShownText(Ref<Label> MapToolPopup::* field) {
  const MapToolPopup* popup = Scenes::Find<MapToolPopup>();
  return popup && (popup->*field)->IsActiveAndEnabled() ? (popup->*field)->Text() : "";
}

}  // namespace

Designer::Designer() : Driver(ShowEditor) { Settle(); }

MaptoolManager& Designer::Editor() const { return *Scenes::Find<MaptoolManager>(); }

void Designer::Enter(std::string_view field, std::string text) {
  Tap(field);
  // Control+A selects the old text, so that typing replaces it. Control is let go before Type, or
  // the letters would arrive as shortcuts.
  Input::QueueKey(Key::Control, true);
  Press(Key::A);
  Input::QueueKey(Key::Control, false);
  Type(std::move(text));
  Press(Key::Enter);
  Step(2);
}

void Designer::Choose(std::string_view dropdown, int option) {
  Tap(dropdown);
  Step();
  // The option counts from 0 among the toggles under the open dropdown; at() throws if there is no
  // such row.
  const Toggle* row = Find(dropdown)->GetAllInChildren<Toggle>().at(option);
  TapAt(row->GetRect().ScreenRect().Center());
  Step();
}

void Designer::Paint(Vec2i from, Vec2i to) {
  // The longer side sets the drag's last argument: from (1,1) to (4,2) the span is (3,1), which
  // gives 3. A single cell gives 0.
  const Vec2i span = glm::abs(to - from);
  Drag(Board().PosToScreen(from), Board().PosToScreen(to), std::max(span.x, span.y));
}

void Designer::Erase(Vec2i cell) {
  Input::QueuePointerMove(Board().PosToScreen(cell));
  Input::QueuePointerButton(MouseButton::Right, true);
  Input::QueuePointerButton(MouseButton::Right, false);
  Step(2);
}

void Designer::Paste(std::string text) {
  Clipboard::Set(std::move(text));
  Tap("Paste");
  Step(2);
}

void Designer::Save() {
  Tap("Save");
  Step();
  // The save goes on only after OK is tapped, and the step before it gives the popup a frame to
  // come up.
  Tap("OK");
  Settle();
}

void Designer::Settle() {
  WaitUntil([this] { return !Find("Loading"); });
  Step(2);
}

std::string Designer::Alert() const { return ShownText(&MapToolPopup::txtAlert); }

std::string Designer::Report() const { return ShownText(&MapToolPopup::txtValidate); }
