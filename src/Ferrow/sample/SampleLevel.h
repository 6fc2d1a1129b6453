#pragma once

#include <optional>

#include "Pebblegrid_InGame/level/GameJsonData.h"
#include "Pebblegrid_InGame/level/InGameManager.h"

class PopupSampleResult;

/// Plays `content/samples/level.json`, or a level it is handed, and offers another go when it has ended.
// PENDING(level): the Game scene plays the handed-over level on this board until the level screens exist.
class SampleLevel : public Pebblegrid::InGameManager {
public:
  /// Registers the level's scene, opens it, and lets its controller start the first play.
  static void Show();
  /// Fills a scene's root with the board, the booster bar, the result popup and the scene's controller.
  static void Build(Node& root);
  /// The same without a controller, for a scene that brings its own.
  static SampleLevel& BuildLevel(Node& root);

  /// Plays that level in place of the sample's own, now and at every new go; none plays the sample's.
  void PlayLevel(const std::optional<Pebblegrid::GameJsonData>& level);

private:
  friend class SampleLevelScene;

  void OnGameClear() override;
  void OnGameOver() override;

  void Play();
  Routine ShowResult(bool isWon);

  Ref<PopupSampleResult> result;
  std::shared_ptr<const Pebblegrid::GameJsonData> record;
};
