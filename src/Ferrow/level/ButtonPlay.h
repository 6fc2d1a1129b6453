#pragma once

#include <optional>
#include <vector>

#include "Pebblegrid_InGame/level/GameJsonData.h"
#include "Platform/Prelude.h"
#include "Platform/ui/kit/Widget.h"

namespace Platform {
class Button;
}
class LevelTextLocalizer;
class ObjectByLeague;

/// The lobby's play button. It wears the colour of the next level's difficulty and its number ("Level 12", or
/// "Round 3" in a league), and a tap opens what the player can do next: the start popup, the lives popup when no
/// life is left, or, past the last level, the league or the word that more levels are coming.
///
/// A self-contained component: the lobby page adds it where the button belongs.
class ButtonPlay : public Component {
public:
  Kit::Widget Compose();

  /// Shows the button of the next level's difficulty, with its number.
  void Refresh();
  void OnClickPlay();

  /// Exactly one of the three shows; the layout binds each to `OnClickPlay`.
  Ref<Button> buttonPlay;
  Ref<Button> buttonPlayHard;
  Ref<Button> buttonPlaySuperHard;
  /// The labels of all three buttons.
  std::vector<Ref<LevelTextLocalizer>> buttonPlayLevelLocal;
  /// The tiaras that the buttons wear in a league.
  Ref<ObjectByLeague> leagueMarks;
  /// The record of the level the button would start, read again at every refresh.
  std::optional<Pebblegrid::GameJsonData> currentLevelMapData;

private:
  void Start() override;
  void OnDestroy() override;

  /// Opens the start popup on that level, reached from the play button.
  static void OpenGameStart(int gid);
  bool isSubscribed = false;
};
