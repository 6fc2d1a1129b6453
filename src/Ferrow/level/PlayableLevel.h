#pragma once

#include <functional>
#include <optional>

#include "Larchway.Module.Template/scene/E_SCENE.h"
#include "Pebblegrid_InGame/level/GameJsonData.h"
#include "Pebblegrid_InGame/level/GameState.h"
#include "Pebblegrid_InGame/level/MapData.h"

/// Makes the level record handed to a level scene ready for its play, or refuses it before anything of the play has
/// begun: no life is marked, no start is reported.
class PlayableLevel {
public:
  /// The record parsed, adjusted (`adjust`: the moves of the A/B test or the league) and put through both of the
  /// board's level checks for this mode. A record that is missing, does not parse or can never be played gives
  /// nothing: one warning names the level and the field, and the player is told in a notice whose close goes back to
  /// the lobby. Needs the board of the scene, whose catalogue the checks read.
  static std::optional<Pebblegrid::MapData> Load(const std::optional<Pebblegrid::GameJsonData>& record,
                                                 Pebblegrid::GameMode mode, E_SCENE scene,
                                                 const std::function<void(Pebblegrid::MapData&)>& adjust = {});
};
