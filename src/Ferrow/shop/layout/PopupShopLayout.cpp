/*
 * Composes the shop twice from shared parts: as a dialog with a fixed-height list, and as a lobby
 * page whose list takes the height left over. Both get their slots from `SlotColumn`, which walks
 * one constant table, and their coin display from `CoinCounter`. The flag passed to `SlotColumn`
 * decides whether the banner and the "More" button are part of the column.
 */
#include "Ferrow/shop/ItemShopSlot.h"
#include "Ferrow/shop/PopupShop.h"
#include "Ferrow/shop/ShopScroll.h"
#include "Platform/scene/Node.h"
#include "Platform/ui/kit/Compose.h"
#include "Platform/ui/kit/Kit.h"

using namespace Kit;

namespace {

/// One slot for every shop row that the promotion table may list, in the order of the rows.
struct SlotRow {
  // Handed to `ItemShopSlot::Make` to identify the slot. It is not a position in the table: the
  // numbers skip 15 to 17 and 20, so the entry at position 14 has `idx` 18.
  int idx;
  ItemShopSlot::Look look;
};
constexpr SlotRow kSlots[] = {
    {1, ItemShopSlot::Look::Bundle},  {2, ItemShopSlot::Look::Bundle},  {3, ItemShopSlot::Look::Bundle},
    {4, ItemShopSlot::Look::Bundle},  {5, ItemShopSlot::Look::Bundle},  {6, ItemShopSlot::Look::Coin},
    {7, ItemShopSlot::Look::Coin},    {8, ItemShopSlot::Look::Coin},    {9, ItemShopSlot::Look::Coin},
    {10, ItemShopSlot::Look::Coin},   {11, ItemShopSlot::Look::Coin},   {12, ItemShopSlot::Look::Pass},
    {13, ItemShopSlot::Look::Bundle}, {14, ItemShopSlot::Look::Bundle}, {18, ItemShopSlot::Look::Bundle},
    {19, ItemShopSlot::Look::Bundle}, {21, ItemShopSlot::Look::Bundle}, {22, ItemShopSlot::Look::Bundle},
};

/// The popup's scrolling list, which the folded view fills exactly on the reference screen.
constexpr float kListHeight = 900;
/// The lobby page leaves the pager's tab bar free.
constexpr float kTabBarRoom = 140;

// Takes the refs by reference so that the calling screen's own members are bound.
Widget CoinCounter(Ref<Label>& label, Ref<Node>& row) {
  return Counter("ui/coin", Bind(label)).Name("ShopCoins").Bind(row);
}

}  // namespace

// The lobby variant has neither banner nor "More" button, so `scroll` and `btnMore` are not bound
// by it; code shared by both screens has to allow for that.
Widget PopupShop::SlotColumn(bool isLobbyTab) {
  std::vector<Widget> column;
  if (!isLobbyTab) column.push_back(Embed<ShopScroll>("ShopBanner").Bind(scroll).Hidden());
  // Table order is display order, and the slots are bound into `itemList` in that same order.
  for (const SlotRow& row : kSlots) column.push_back(ItemShopSlot::Make(row.idx, row.look, isLobbyTab).Bind(itemList));
  if (!isLobbyTab)
    column.push_back(TextButton(Tone::Calm, Term("Popup_Shop_More"), &PopupShop::OnClickMore, ButtonSize::Small)
                         .Name("More")
                         .Bind(btnMore));
  return Column(column).Gap(12).Pad(0, 8).Name("Grid").Bind(grid);
}

Widget PopupShop::Compose() {
  // The loading note shares a stack with the list, so showing it does not shift the layout.
  // `objLoading` is bound here but not by the lobby page.
  return Dialog({.title = Term("Popup_Shop_Title"), .onClose = &PopupShop::OnPopupClose, .width = 680},
                CoinCounter(txtCoin, coinRow),
                Stack(ScrollList(SlotColumn(false)).Height(kListHeight).Wide().Name("ShopList").Bind(objScrollView),
                      Note(Term("Popup_Shop_Loading")).Name("Loading").Bind(objLoading).Hidden()));
}

Widget MNShop::Compose() {
  return Overlay(Backdrop("shop/backdrop").Name("Backdrop"),
                 SafeArea(Column(Row(Ribbon(Tone::Pink, Term("Popup_Shop_Title")), CoinCounter(txtCoin, coinRow))
                                     .Gap(Space::kWide)
                                     .Name("ShopHead"),
                                 ScrollList(SlotColumn(true)).Tall().Width(660).Name("ShopList").Bind(objScrollView))
                              .Gap(Space::kTight)
                              .Stretch({0, 0, 20, kTabBarRoom})))
      .Name("MNShop");
}
