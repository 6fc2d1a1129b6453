#pragma once

#include <optional>
#include <string>

#include "Larchway.Module.Template/popup/Popup.h"
#include "Platform/core/Event.h"
#include "Platform/ui/kit/Widget.h"

namespace Platform {
class Button;
class LocalizedLabel;
}  // namespace Platform

/// The two-answer question: a title, a line of text, and a yes and a no button. Its opener words it by terms and
/// says what each answer does and whether it closes the popup.
class PopupAsk : public Popup {
public:
  PopupAsk();

  Kit::Widget Compose();

  /// An empty or absent button term keeps that button's default wording. A question that neither answer closes cannot
  /// be dismissed by the back key or a tap beside it either. The popup is named after `descTerm` in the
  /// analytics.
  void SetAskSetting(std::string titleTerm, std::string descTerm, bool closePopupWhenYes = true,
                     bool closePopupWhenNo = true, Action yesAction = {}, Action noAction = {},
                     std::optional<std::string> yesTerm = std::nullopt,
                     std::optional<std::string> noTerm = std::nullopt);

  void OnClickYes();
  void OnClickNo();

  Ref<LocalizedLabel> textTitle;
  Ref<LocalizedLabel> textDesc;
  Ref<LocalizedLabel> textYes;
  Ref<LocalizedLabel> textNo;
  Ref<Button> buttonYes;
  Ref<Button> buttonNo;

  Action yesAction;
  Action noAction;
  bool closePopupWhenYes = true;
  bool closePopupWhenNo = true;

  static constexpr std::string_view kDefaultYesTerm = "Common_Yes";
  static constexpr std::string_view kDefaultNoTerm = "Common_No";

private:
  void Answer(const Action& answer, bool closes);
};
