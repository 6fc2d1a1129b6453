#pragma once

#include "Pebblegrid_InGame/level/InGameManager.h"

class PopupSampleResult;

/// Plays `content/samples/level.json`, and offers another go when it has ended.
class SampleLevel : public Pebblegrid::InGameManager {
public:
  /// Registers the level's scene, opens it, and lets its controller start the first play.
  static void Show();
  /// Fills a scene's root with the board, the booster bar, the result popup and the scene's controller.
  static void Build(Node& root);

private:
  friend class SampleLevelScene;

  void OnGameClear() override;
  void OnGameOver() override;

  void Play();
  Routine ShowResult(bool isWon);

  Ref<PopupSampleResult> result;
};
