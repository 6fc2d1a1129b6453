#pragma once

#include <string>

#include "Larchway.Module.Template/popup/Popup.h"
#include "Platform/ui/kit/Widget.h"

/// The game's notice: a title of the caller's choosing over a text and a button that closes it, such as the word
/// that every episode is done and an update is on its way.
class PopupNotice : public Popup {
public:
  PopupNotice();

  Kit::Widget Compose();
  /// Both texts are shown as they are given, already in the player's language.
  void SetNoticeDesc(std::string title, std::string desc);
  /// Only the notice on top closes.
  void OnClose();

  Ref<Label> textTitle;
  Ref<Label> textDesc;
};
