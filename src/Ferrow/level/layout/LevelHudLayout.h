#pragma once

namespace Platform {
class Node;
}
namespace Pebblegrid {
class IngameMissionPanel;
}
class IngameMoveCountPanel;
class InGameUICharacterSpine;

/// Adds to the board's panels what a move-limited level shows around them: the warning copy of the moves, the coin
/// counter over the goals, the character, the options button and the player's coins. Returns the character.
InGameUICharacterSpine& ComposeLevelHud(Platform::Node& panels, IngameMoveCountPanel& moves,
                                        Pebblegrid::IngameMissionPanel& goals);

/// Adds the hint that the end-of-level bonus can be skipped with a tap; it starts hidden.
Platform::Node& ComposeSkipHint(Platform::Node& panels);
