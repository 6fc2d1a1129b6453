#pragma once

#include <string>

#include "Platform/Prelude.h"
#include "Platform/core/Routine.h"
#include "Platform/scene/Component.h"

namespace Platform {
class LocalizedLabel;
class Toggle;
}  // namespace Platform

/// The guild-chat switch of the settings' guild section: whether the chat shows the members' plain messages and
/// notices. Help requests, gifts and arrivals show either way. The choice is kept on the device under "Chating", where
/// the guild chat reads it too.
class OptionValueToggle_TeamChat : public Component {
public:
  static constexpr std::string_view kChatingKey = "Chating";

  /// Default true.
  static bool IsChating();

  /// Flips the setting, as a tap on the switch does.
  void OnValueChanged(bool isOn);

  Ref<LocalizedLabel> localize;
  std::string termOn = "Setting_TeamChat_On";
  std::string termOff = "Setting_TeamChat_Off";
  Ref<Toggle> toggle;

protected:
  void Awake() override;
  void Start() override;

private:
  void ShowTerm(bool isOn);
  /// After three ends of frames, for the rows shown again to be laid out.
  Routine ScrollChatDown();
};
