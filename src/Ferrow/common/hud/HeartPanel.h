#pragma once

#include <cstdint>

#include "Platform/Prelude.h"
#include "Platform/core/Task.h"
#include "Platform/ui/kit/Widget.h"

/// The player's lives in the top bar, with the countdown to the next life, or to the end of unlimited lives, and a
/// plus mark that offers more.
class HeartPanel : public Component {
public:
  /// What the counter shows, as the player data gives it.
  struct Lives {
    int life = 0;
    /// The most lives the player can hold.
    int cap = 5;
    std::int64_t remainLifeRecoverSecond = 0;
    std::int64_t remainUnlimitedLifeSecond = 0;
  };

  Kit::Widget Compose();

  /// Refreshes at once, as a tick does.
  void SetInitData();
  /// Runs every second.
  void Tick();
  /// The display of one tick.
  void Show(const Lives& lives);
  void OnClickHeart();
  /// Asks about notifications first when the lives popup may, then opens the lives popup.
  Task<> OpenPopupSetting();
  void OpenMoreLives();

  std::string spriteHeart = "ui/heart";
  std::string spriteInfiniteHeart = "hud/heart_infinite";
  Ref<Image> imageHeart;
  Ref<Image> imagePlus;
  Ref<Label> textHeart;
  Ref<Label> textFull;
  Ref<Label> textRemainTime;
  Ref<LocalizedLabel> localizeRemainTime;

private:
  void ShowCaption(const std::string& term);

  void Start() override;
  void OnDestroy() override;

  /// Between a tap and the lives popup that it opens.
  bool isOpening = false;
};
