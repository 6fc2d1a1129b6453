#pragma once

#include <string>
#include <vector>

#include "Larchway.Module.Template/popup/Popup.h"
#include "Platform/scene/Node.h"
#include "Platform/ui/kit/Widget.h"

namespace Platform {
class Image;
class TextField;
}  // namespace Platform

/// Deleting the account, in three steps: a warning, the confirmation word typed by hand, and a last question. The
/// server then deletes the account, the device forgets everything it kept, nothing is saved any more, and the game
/// quits; the next start begins as a new player.
class PopupAccountDelete : public Popup {
public:
  /// What must be typed, exactly, on a Korean system and on any other.
  static constexpr std::string_view kConfirmWordKorean = "삭제";
  static constexpr std::string_view kConfirmWord = "DELETE";

  PopupAccountDelete();

  Kit::Widget Compose();

  /// Back to the first page with an empty input.
  void Init();
  void OnClickStep1();
  void OnClickStep2();
  void OnClickStep3();
  /// The end of editing the input: whether the confirmation word has been typed.
  void CheckConfirm(const std::string& typed);
  /// The word that confirms on this system.
  static std::string_view ConfirmWord();

  /// 0: the first page, 1: the frame of the step pages.
  std::vector<Ref<Node>> pnPopup;
  /// The step pages.
  std::vector<Ref<Node>> pnUI;
  Ref<TextField> inputMesh;
  /// 0: the delete button's disabled look, 1: its enabled look.
  std::vector<Ref<Node>> sprBtn;
  Ref<Image> imgDelete;

  int step = 0;
  bool isDeleteReady = false;

private:
  void ShowStep();
  void ShowReady();
  void OnDeleted();
  bool isRequesting = false;
};
