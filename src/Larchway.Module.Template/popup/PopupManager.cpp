/*
 * Keeps two parallel stacks, one of popups and one of dimmers, both filled from the object pool.
 * `Open` pushes on them and `Close` pops them, while `Remove` can also take an entry out of the
 * middle. A popup may have no dimmer, so the stacks can differ in length and a dimmer is matched
 * by the popup it points to, not by its index. Both stacks hold leases, so an entry can turn null
 * and is tested before use. `Close` also restarts the guard routine behind `isClosePopup`.
 */
#include "Larchway.Module.Template/popup/PopupManager.h"

#include <deque>

#include "Larchway.Module.Template/pool/ObjectGenerator.h"
#include "Larchway.Module.Template/popup/BackBlocking.h"
#include "Larchway.Module.Template/popup/PixelCamera.h"
#include "Larchway.Module.Template/popup/Popup.h"
#include "Larchway.Module.Template/popup/PopupList.h"
#include "Larchway.Module.Template/scene/SceneClass.h"
#include "Larchway.Module.Template/scene/SceneControlManager.h"
#include "Platform/core/Log.h"
#include "Platform/core/ProcessState.h"
#include "Platform/scene/Camera.h"
#include "Platform/scene/ComponentRegistry.h"
#include "Platform/ui/Canvas.h"
#include "Platform/ui/GraphicRaycaster.h"
#include "Platform/ui/kit/Compose.h"

REGISTER_COMPONENT(PopupManager);

namespace {

/// Above the cameras of every screen, though it draws nothing itself.
constexpr int kPopupCameraDepth = 100;
/// Above any number of popups that a player could stack.
constexpr int kCurrencySortingOrder = 1000;

ProcessState<Event<PopupTransitionEvent, E_Popup>> onPopupTransitionEvent;
ProcessState<std::vector<std::string>> appEventNeedPrevRoutePopupName;

/// Lets the scene on screen rearrange its layers for the popups over it.
void SetSceneUILayer() {
  if (const SceneControlManager* scenes = SceneControlManager::Find())
    if (SceneClass* scene = scenes->currentScene) scene->SetUILayer();
}

}  // namespace

SortingLayer PopupManager::PopupLayer() { return SortingLayer::Named("Popup"); }

Event<PopupTransitionEvent, E_Popup>& PopupManager::OnPopupTransitionEvent() { return *onPopupTransitionEvent; }

void PopupManager::AddPopupNameNeedPrevRoute(std::initializer_list<std::string_view> popupNames) {
  for (const std::string_view name : popupNames) appEventNeedPrevRoutePopupName->emplace_back(name);
}

void PopupManager::Awake() {
  MonoSingleton::Awake();
  // An instance that is not the registered one stops here and builds no canvas or camera. Below,
  // each part is made only if its field is still unset.
  if (Find() != this) return;

  if (!backBlockPrefab) backBlockPrefab = BackBlocking::MakeTemplate();
  if (!popupParent) {
    Node& parent = Kit::MakeCanvas("PopupCanvas", &GetNode());
    parent.Get<Canvas>()->sortingLayer = PopupLayer();
    popupParent = parent;
  }
  if (!popupCamera) popupCamera = PixelCamera::Create("PopupCamera", GetNode(), kPopupCameraDepth);
  if (!currencyParents) {
    Node& currencies = Node::CreateInactive("CurrencyParents", popupParent);
    RectTransform::Of(currencies).Stretch();
    Canvas& canvas = currencies.Add<Canvas>();
    canvas.overrideSorting = true;
    canvas.sortingLayer = PopupLayer();
    canvas.sortingOrder = kCurrencySortingOrder;
    currencies.Add<GraphicRaycaster>();
    currencies.SetActive(true);
    currencyParents = currencies;
  }
}

Popup* PopupManager::Open(E_Popup type, Action closeEvent, bool isCanOverlay, bool isOverlay, int backBlockingOrder,
                          bool isBlockCreate) {
  isClosePopup = false;
  SetSceneUILayer();

  const Template origin = PopupList::GetPopup(type);
  if (!origin) {
    Log::Error("No popup template for {}", EnumName(type));
    return nullptr;
  }
  ObjectGenerator& pool = ObjectGenerator::Instance();
  Node* node = pool.GenerateObject(origin, popupParent);
  Popup* popup = node->Get<Popup>();
  if (!popup) {
    pool.UnActiveObject(node);
    Log::Error("The template {} of {} is no popup", origin.Name(), EnumName(type));
    return nullptr;
  }

  popup->closeEvent = std::move(closeEvent);
  popup->type = type;
  // The size is read before this popup is pushed, so popups get the odd orders 1, 3, 5 and an even
  // order stays free between neighbours.
  popup->SetSortingOrder(2 * static_cast<int>(openedPopupList.size()) + 1);
  if (isCanOverlay) popup->canOverlapPopup = isOverlay;
  popup->PlayOpenSound();
  RectTransform::Of(*node).SetSizeDelta(RectTransform::Of(origin.Prototype()).SizeDelta());

  // Runs before the push below, while the back of the list is still the popup underneath. It is
  // hidden, not pooled, and keeps its place in the stack so that `Close` can show it again.
  if (!popup->canOverlapPopup && !openedPopupList.empty()) {
    if (Popup* below = openedPopupList.back()) {
      below->PlayCloseAnimation(false);
      // Only its own dimmer goes with it: a popup without one leaves the dimmer of the popup under it alone.
      if (BackBlocking* dimmer = DimmerOf(*below)) dimmer->CloseBackBlock(false);
    }
  }
  openedPopupList.emplace_back(popup);

  if (isBlockCreate) {
    BackBlocking& dimmer = *pool.GenerateObject<BackBlocking>(backBlockPrefab, popupParent);
    dimmer.SetBackBlock(*popup, backBlockingOrder + static_cast<int>(backBlockingList.size()));
    // The last place but one among the siblings: with five children the dimmer takes index 3.
    dimmer.GetNode().SetSiblingIndex(popupParent->ChildCount() - 2);
    backBlockingList.emplace_back(dimmer);
  }

  // Both stacks are complete by now, so a listener or hook that asks for the current popup gets
  // this one.
  OnPopupTransitionEvent().Raise(PopupTransitionEvent::PreEnter, type);
  popup->OnPopupOpen();
  popup->OnPopupShow();
  // With the base animation code and `isOpenTweening` off, `PostEnter` is raised inside this call,
  // before the caller has the popup to fill. The lambda copies the kind and so does not depend on
  // the popup.
  popup->PlayOpenAnimation([type] { OnPopupTransitionEvent().Raise(PopupTransitionEvent::PostEnter, type); });
  return popup;
}

void PopupManager::Close() {
  if (openedPopupList.empty()) return;
  // A copy of the lease, since the entry itself goes in the next step. From `PreExit` on,
  // `GetCurrentPopup` already answers with the popup below, or null.
  const Lease<Popup> closed = openedPopupList.back();
  openedPopupList.pop_back();

  if (closed) {
    // Read first, because without a close tween `PlayCloseAnimation` hands the popup to the pool
    // before it returns.
    const bool overlapped = closed->canOverlapPopup;
    OnPopupTransitionEvent().Raise(PopupTransitionEvent::PreExit, closed->type);
    closed->PlayCloseSound();
    CloseBackBlock(*closed);
    closed->PlayCloseAnimation(true);
    SetSceneUILayer();
    CheckClose();

    Popup* top = openedPopupList.empty() ? nullptr : openedPopupList.back().Get();
    if (!top) return;
    // A popup that overlapped left the one below visible, so there is nothing to reactivate or
    // animate; that one only gets `OnPopupShow`.
    if (!overlapped) {
      top->GetNode().SetActive(true);
      top->PlayOpenAnimation({});
      if (BackBlocking* dimmer = DimmerOf(*top)) {
        dimmer->GetNode().SetActive(true);
        dimmer->OpenBackBlock();
      }
    }
    top->OnPopupShow();
  } else {
    CheckClose();
  }
}

void PopupManager::DeleteAllPopup() {
  ObjectGenerator& pool = ObjectGenerator::Instance();
  while (!openedPopupList.empty()) {
    // An entry whose popup is already gone is dropped without a call to the pool.
    if (Popup* popup = openedPopupList.back()) pool.UnActiveObject(&popup->GetNode());
    openedPopupList.pop_back();
  }
  while (!backBlockingList.empty()) {
    if (BackBlocking* dimmer = backBlockingList.back()) pool.UnActiveObject(&dimmer->GetNode());
    backBlockingList.pop_back();
  }
}

void PopupManager::Remove(const Popup& popup) {
  const auto found =
      std::ranges::find_if(openedPopupList, [&](const Lease<Popup>& open) { return open.Get() == &popup; });
  if (found == openedPopupList.end()) return;
  // Closing the top popup must also bring back the one below, which `Close` does. Lower down,
  // nothing has to be shown again.
  if (std::next(found) == openedPopupList.end()) return Close();
  ObjectGenerator& pool = ObjectGenerator::Instance();
  // The whole list is searched, as the dimmer of a covered popup need not be the last one.
  const auto dimmer = std::ranges::find_if(
      backBlockingList, [&](const Lease<BackBlocking>& block) { return block && block->popup.Get() == &popup; });
  if (dimmer != backBlockingList.end()) {
    pool.UnActiveObject(&(*dimmer)->GetNode());
    backBlockingList.erase(dimmer);
  }
  // Fetched before the erase, which invalidates `found`.
  Node* node = &(*found)->GetNode();
  openedPopupList.erase(found);
  pool.UnActiveObject(node);
}

// Looking at the last dimmer is enough for the top popup. If A has a dimmer and B above it has
// none, the last dimmer is A's and the answer for B is null.
BackBlocking* PopupManager::DimmerOf(const Popup& popup) const {
  if (backBlockingList.empty()) return nullptr;
  BackBlocking* top = backBlockingList.back();
  return top && top->popup.Get() == &popup ? top : nullptr;
}

void PopupManager::CloseBackBlock(const Popup& closed) {
  if (backBlockingList.empty()) return;
  BackBlocking* top = backBlockingList.back();
  // A live dimmer of another popup stays. A lease that has turned null is popped whichever popup
  // closes.
  if (top && top->popup.Get() != &closed) return;
  backBlockingList.pop_back();
  if (top) top->CloseBackBlock(true);
}

void PopupManager::CloseByBackBlock() {
  if (Popup* top = GetCurrentPopup(); top && top->useBackBlockClose) top->OnClickBackBlock();
}

void PopupManager::CheckClose() {
  isClosePopup = false;
  // The earlier routine must stop, or its late reset would cut the new guard short: with closes at
  // 0 and 0.05 seconds the flag would drop at 0.1 instead of 0.15.
  runningCoroutine.Stop();
  runningCoroutine = StartRoutine(CloseGuard());
}

Routine PopupManager::CloseGuard() {
  // The guard is raised only once the stack is empty, so `Close` has to pop before it calls
  // `CheckClose`.
  if (IsOpendedPopup()) co_return;
  isClosePopup = true;
  co_await Seconds(kCloseGuardSeconds);
  isClosePopup = false;
}

Popup* PopupManager::GetCurrentPopup() const {
  return openedPopupList.empty() ? nullptr : openedPopupList.back().Get();
}

E_Popup PopupManager::GetCurrentPopupType() const {
  const Popup* top = GetCurrentPopup();
  return top ? top->type : E_Popup::Null;
}

bool PopupManager::TryGetPreviousRoute(std::string& route) const {
  route.clear();
  std::deque<std::string> names;
  // The cast to int matters: an empty stack starts at -2 and skips the loop, where an unsigned
  // size would wrap. With A, B, C, D open, D on top and only C registered, the walk takes C, then
  // B, and stops, giving "B/C".
  for (int index = static_cast<int>(openedPopupList.size()) - 2; index >= 0; --index) {
    const Popup* below = openedPopupList[index];
    if (!below) break;
    names.push_front(below->PopupName());
    if (std::ranges::find(*appEventNeedPrevRoutePopupName, names.front()) == appEventNeedPrevRoutePopupName->end())
      break;
  }
  if (names.empty()) return false;
  for (const std::string& name : names) route += (route.empty() ? "" : "/") + name;
  return true;
}
