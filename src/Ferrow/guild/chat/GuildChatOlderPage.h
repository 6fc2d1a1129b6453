#pragma once

#include <optional>

#include "Platform/Prelude.h"
#include "Platform/core/Object.h"

class UIManagerLobby;

/// A page of older chat lines coming in above the rows the player looks at, who may be dragging or flinging: the chat
/// is laid out once before the page's first row and once after its last, and the view moves by just what the content
/// grew, so that the rows in view stay where they are. A page that brings no row lays out nothing.
class GuildChatOlderPage {
public:
  /// Puts one older row at the top of the chat.
  void Insert(UIManagerLobby& lobby);
  /// After the page's last row: the view moves by what the chat grew.
  void Land();

private:
  Ref<UIManagerLobby> lobby;
  std::optional<float> heightBefore;
};
