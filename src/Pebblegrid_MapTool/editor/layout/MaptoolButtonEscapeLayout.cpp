/*
 * Builds the button that leads from test play back to the editor, with its click going to
 * `OnClick`.
 */
#include "Pebblegrid_MapTool/editor/MaptoolButtonEscape.h"
#include "Pebblegrid_MapTool/editor/layout/ToolKit.h"

using namespace Kit;

namespace Pebblegrid::Maptool {

Widget MaptoolButtonEscape::Compose() {
  return ToolButton(Tone::Danger, "Back to editor (Esc)", &MaptoolButtonEscape::OnClick).Name("Escape");
}

}  // namespace Pebblegrid::Maptool
