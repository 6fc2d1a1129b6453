/*
 * Passes a term on to the box's localised label, when one is set.
 */
#include "Ferrow/lobby/widgets/TutorialBox.h"

#include "Platform/scene/ComponentRegistry.h"
#include "Platform/ui/LocalizedLabel.h"

REGISTER_COMPONENT(TutorialBox);

void TutorialBox::Init(std::string term) {
  if (localization) localization->SetTerm(std::move(term));
}
