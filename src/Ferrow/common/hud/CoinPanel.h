#pragma once

#include "Platform/Prelude.h"
#include "Platform/ui/kit/Widget.h"

/// The player's coins in the top bar; a tap opens the shop.
class CoinPanel : public Component {
public:
  Kit::Widget Compose();

  /// The player's coins, with the group separator.
  void RefreshCoinText();
  /// Counts from one amount to another, as coins fly in.
  void SetTweenCoin(int preValue, int maxTweenValue, float duration = 0.5f);
  void SetPreCoinText(int cnt);
  void OnClickShop();

  /// Refreshes on every change of the coins.
  bool autoText = true;
  Ref<Label> textCoin;
  /// Offers more coins.
  Ref<Image> imagePlus;
  /// The counter of the lobby's top bar, which the lobby's fly-ins drive.
  bool isLobby = false;

private:
  void Start() override;
  void OnDestroy() override;
};
