/*
 * Shows four of the engine's falling values as text when enabled, and writes an edited number
 * straight back to the tunable that its field was given, without scaling.
 */
#include "Pebblegrid_MapTool/tuning/MaptoolGlobalPanel.h"

#include "Platform/core/Text.h"
#include "Platform/ui/controls/TextField.h"

using namespace Pebblegrid;

void MaptoolGlobalPanel::OnEnable() {
  const auto show = [](TextField* field, float value) { field->SetText(Text::Number(value)); };
  show(minVelocity, Global::MinVelocity);
  show(Velocity, Global::Velocity);
  show(maxVelocity, Global::MaxVelocity);
  show(dropDelay, Global::DropDelay);
}

void MaptoolGlobalPanel::OnEndEdit(Global::Tunable* element, const std::string& value) {
  if (const std::optional<float> number = Text::ParseFloat(value)) *element = *number;
}
