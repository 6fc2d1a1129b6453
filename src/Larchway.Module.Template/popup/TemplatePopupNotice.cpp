/*
 * Sets the sound ids in the constructor, where the base's sound methods later read them, and
 * writes the text to the label that `Compose` binds.
 */
#include "Larchway.Module.Template/popup/TemplatePopupNotice.h"

#include "Platform/ui/Label.h"

namespace {

// The ids of the recipes in content/sound/popup.json.
constexpr const char* kOpenSound = "popup_appear";
constexpr const char* kCloseSound = "popup_dismiss";

}  // namespace

TemplatePopupNotice::TemplatePopupNotice() {
  openSoundID = kOpenSound;
  closeSoundID = kCloseSound;
}

void TemplatePopupNotice::SetNoticeDesc(std::string desc) { textDesc->SetText(std::move(desc)); }
