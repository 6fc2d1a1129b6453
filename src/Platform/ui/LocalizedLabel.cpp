/*
 * Looks a term up in the current language, fills in the arguments and sets the text on the node's
 * `Label`, adding one if needed.
 */
#include "Platform/ui/LocalizedLabel.h"

#include "Platform/core/Localization.h"
#include "Platform/scene/ComponentRegistry.h"
#include "Platform/ui/Label.h"

namespace Platform {

REGISTER_COMPONENT(LocalizedLabel);

void LocalizedLabel::SetTerm(std::string value) {
  term = std::move(value);
  Show();
}

void LocalizedLabel::OnEnable() {
  Localization::OnLanguageChanged().Subscribe(this, &LocalizedLabel::Show);
  // Language changes go unheard while disabled, so the language last shown is compared here.
  if (!term.empty() && shownLanguage != Localization::Language()) Show();
}

void LocalizedLabel::OnDisable() { Localization::OnLanguageChanged().Unsubscribe(this); }

void LocalizedLabel::Show() {
  shownLanguage = Localization::Language();
  GetNode().GetOrAdd<Label>().SetText(Text::FormatList(Localization::Get(term), arguments));
}

}  // namespace Platform
