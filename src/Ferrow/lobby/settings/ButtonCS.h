#pragma once

#include <string>

#include "Platform/Prelude.h"
#include "Platform/scene/Component.h"

/// The settings' support button: it opens a mail to the support address in the player's mail program, with the facts
/// that support needs about the device and the account already in its body.
class ButtonCS : public Component {
public:
  void OnClick();

  /// The address that a press opens.
  static std::string MailUrl();
  /// Percent-encodes a text for the address, spaces as "%20".
  static std::string EscapeUrl(std::string_view text);

protected:
  void Awake() override;
};
