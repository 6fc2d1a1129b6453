/*
 * Writes the configured gold amount on the label once, at Start; a later change of the option
 * doesn't reach it.
 */
#include "Ferrow/lobby/widgets/OskelSelect.h"

#include <string>

#include "Ferrow/data/options/OptionDataManager.h"
#include "Platform/scene/ComponentRegistry.h"
#include "Platform/ui/Label.h"

REGISTER_COMPONENT(OskelSelect);

void OskelSelect::Start() {
  if (txtGold) txtGold->SetText(std::to_string(OptionDataManager::Default_OskelSelect_Gold()));
}
