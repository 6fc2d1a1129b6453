#pragma once

#include "Pebblegrid_InGame/level/InGameManager.h"

class PopupSampleResult;

/// Plays `content/samples/level.json`, and offers another go when it has ended.
class SampleLevel : public Pebblegrid::InGameManager {
public:
  /// Builds the board's scene into the open one and starts the first play.
  static void Show();

private:
  void OnGameClear() override;
  void OnGameOver() override;

  void Play();
  Routine ShowResult(bool isWon);

  Ref<PopupSampleResult> result;
};
