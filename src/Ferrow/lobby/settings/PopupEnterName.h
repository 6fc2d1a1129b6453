#pragma once

#include <string>

#include "Larchway.Module.Template/popup/Popup.h"
#include "Platform/ui/kit/Widget.h"

namespace Platform {
class TextField;
}

/// Asks the player for a nickname and sends it to the server. It serves every screen that needs a nickname first
/// (kind `PopupEnterName`) and the settings' one free change of it (kind `PopupChangeName_Obsolete`). Only the
/// letters A to Z and a to z can be typed.
class PopupEnterName : public Popup {
public:
  PopupEnterName();

  Kit::Widget Compose();

  void OnPopupOpen() override;

  void OnClickEnter();
  void OnClickClear();
  /// Whether a character may be typed into a nickname.
  static bool IsAllowedCharacter(char32_t character);

  Ref<TextField> inputName;
  /// The settings' change of the nickname.
  bool isPopup = false;
  /// The loading popup it opened while the server answers.
  Ref<Popup> loadingPopup;

private:
  void OnSubmit(const std::string& text);
  void OnSuccess(std::string name);
  void OnFail();
  static void ShowToast(std::string_view term);
};
