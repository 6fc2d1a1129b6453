#pragma once

#include "Ferrow/data/net/RankInfo.h"
#include "Larchway.Module.Template/popup/Popup.h"
#include "Platform/core/Routine.h"
#include "Platform/scene/Node.h"
#include "Platform/ui/kit/Widget.h"

/// The league's door: what a season is, and the button that enters the current one. Entering asks the server for the
/// player's group; the lobby then turns to the league, and the popup opens its curtain and closes.
class PopupLeagueEnter : public Popup {
public:
  PopupLeagueEnter();

  Kit::Widget Compose();

  void OnEnter();
  void UpdateLeagueInfo(const ResponsePacket_GetLeagueInfo& reply);
  /// The lobby in league mode: the league button in the build button's place, the play button on league rounds.
  void OnCallback(const ResponsePacket_GetLeagueInfo& reply);
  void EnterLeagueAnim();

  Ref<Node> btnEnter;
  /// The tiara that rises as the player enters.
  Ref<Node> animator;
  /// Opens over the popup as it closes.
  Ref<Node> curtain;

private:
  Routine PlayEnter();

  bool isEntering = false;
};

/// The invitation to the league, with the text that its opener chose.
class PopupLeagueStart : public Popup {
public:
  PopupLeagueStart();

  Kit::Widget Compose();

  /// `text` is shown as it is.
  void SetNoticeDesc(const std::string& text);
  void OnClickClose();
  void OnPopupClose() override;

  Ref<Label> textDesc;
};
