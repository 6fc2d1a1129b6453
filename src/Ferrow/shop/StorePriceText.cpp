/*
 * Keeps a buy button's price text current, redrawing it when the row is set, the component is
 * enabled or the store's state changes.
 */
#include "Ferrow/shop/StorePriceText.h"

#include "Platform/core/Text.h"
#include "Platform/ui/Button.h"
#include "Platform/ui/Label.h"

// Subscribed until OnDestroy rather than until disabled, so a hidden button's price still follows
// the store.
void StorePriceText::Awake() { IAPManager::OnStoreStateChanged().Subscribe(this, &StorePriceText::OnStoreState); }

void StorePriceText::OnDestroy() { IAPManager::OnStoreStateChanged().Unsubscribe(this, &StorePriceText::OnStoreState); }

StorePriceText& StorePriceText::AddTo(Node& buyButton, Ref<Label> price, Ref<Button> button) {
  StorePriceText& text = buyButton.Add<StorePriceText>();
  text.txtPrice = std::move(price);
  text.button = std::move(button);
  return text;
}

void StorePriceText::SetSpecData(const SpecShop& row) {
  specShopData = row;
  UpdateText();
}

// Does nothing until both the row and the label are there, so early calls are harmless.
void StorePriceText::UpdateText() {
  if (!specShopData || !txtPrice) return;
  const InAppID product = specShopData->InAppID();
  const IAPManager* iap = IAPManager::Find();
  if (iap && iap->IsStoreInitialized) {
    if (const Platform::StoreProduct* known = iap->GetProduct(product)) {
      txtPrice->SetText(Text::Format("{0} {1}", Text::Number(known->localizedPrice, "0.##"), known->isoCurrencyCode));
      if (!iap->AvailableToPurchaseProduct(product) && button) button->SetInteractable(false);
      return;
    }
  }
  // Also reached when the store is ready but doesn't know the product. A list price of 4.99 with
  // nothing saved reads "US$ 4.99".
  const std::string saved = iap ? iap->GetSavedPrice(product) : std::string();
  txtPrice->SetText(saved.empty() ? Text::Format("US$ {0}", Text::Number(specShopData->price, "0.00")) : saved);
}
