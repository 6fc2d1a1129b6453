#pragma once

#include <optional>

#include "Ferrow/data/spec/SpecShopRows.h"
#include "Ferrow/shop/IAPManager.h"
#include "Platform/Prelude.h"

namespace Platform {
class Node;
}

/// The price on a buy button: the store's price once the store is ready, the last price it gave before that, and the
/// list price in dollars when it never gave one. A product that the store does not sell now locks its button.
class StorePriceText : public Component {
public:
  /// Puts the price on a buy button: the label it writes and the button it locks.
  static StorePriceText& AddTo(Node& buyButton, Ref<Label> price, Ref<Button> button);

  void SetSpecData(const SpecShop& row);
  void UpdateText();

  Ref<Label> txtPrice;
  /// The button that the label sits on.
  Ref<Button> button;
  std::optional<SpecShop> specShopData;

private:
  void Awake() override;
  void OnEnable() override { UpdateText(); }
  void OnDestroy() override;
  void OnStoreState(IAPManager::StoreState) { UpdateText(); }
};
