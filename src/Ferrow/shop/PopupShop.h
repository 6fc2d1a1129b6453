#pragma once

#include <vector>

#include "Ferrow/data/spec/InAppID.h"
#include "Larchway.Module.Template/popup/Popup.h"
#include "Platform/core/Routine.h"
#include "Platform/core/Task.h"
#include "Platform/scene/Node.h"
#include "Platform/ui/kit/Widget.h"

struct SpecShop;
struct ShopPackageData;
class ItemShopSlot;
class ShopScroll;

/// The view data of a shop row for a slot or a banner.
ShopPackageData ShopPackageOf(const SpecShop& row);

/// The shop: coin packs and bundles for real money, in the order that the promotion table gives the player's payer
/// tier. Folded, as every opener asks for it, it shows the first coin packs and two bundle places, one of them taken by
/// a carousel of promoted offers when any may show, and a more button; unfolded it shows every row of the full order.
/// It waits for the store and restarts it once after a failure, and rebuilds the view it shows after every purchase.
///
/// The same code is the lobby's shop page (`MNShop`), which is always unfolded and never closes.
class PopupShop : public Popup {
public:
  static constexpr int MAX_BUNDLE_SHOWN_COUNT = 2;

  PopupShop();

  Kit::Widget Compose();

  /// Opens the shop popup folded over whatever is open, for `needCoinCount` coins that the player lacks (0 for none).
  static PopupShop* Open(int needCoinCount = 0);

  void Init(bool isFold, int needCoinCount);
  void SetData();
  void SetCoin();
  virtual void OnClickMore();
  void SetGridSize();
  Task<> waitLoadInAppStore();
  Routine SetTween();
  void IAPManagerOnPurchaseSuccess(InAppID id, std::vector<std::pair<std::string, std::string>> params);
  void OnPopupOpen() override;
  void OnPopupClose() override;
  /// Whether the folded view is shown: the more button is shown exactly then.
  bool IsFolded() const;
  int MAX_COIN_SHOWN_COUNT() const;

  // Scene references, bound by the layout.
  Ref<Node> grid;
  std::vector<Ref<ItemShopSlot>> itemList;
  Ref<Node> btnMore;
  Ref<Label> txtCoin;
  /// The popup's own coin counter, which gives way to the lobby's lifted one.
  Ref<Node> coinRow;
  Ref<Node> objScrollView;
  Ref<Node> objLoading;
  Ref<ShopScroll> scroll;

  int needCoinCount = 0;
  bool isPopupShop = true;

protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDestroy() override;
  /// The column of slots, for one shop or the other.
  Kit::Widget SlotColumn(bool isLobbyTab);
  void StartCommon();

  RoutineHandle tween;
};

/// The lobby's shop page: the shop, always unfolded, which never closes, slides nothing in and has no more button.
class MNShop : public PopupShop {
public:
  MNShop();

  Kit::Widget Compose();

  void OnPopupClose() override {}
  void OnClickMore() override {}

protected:
  void Awake() override {}
  void Start() override;
  void OnEnable() override {}
};
