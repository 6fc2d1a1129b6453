#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "Larchway.Module.Template/core/MonoSingleton.h"
#include "Larchway.Module.Template/popup/E_Popup.h"
#include "Platform/core/Event.h"
#include "Platform/core/Routine.h"
#include "Platform/render/SortingLayer.h"
#include "Platform/scene/Camera.h"
#include "Platform/scene/Node.h"
#include "Platform/scene/Template.h"

class BackBlocking;
class Popup;

/// The one stack of open popups. It makes a popup of a kind from the popup list, draws it above everything opened
/// before it with its own dimmer just under it, hides the popup below unless the new one may overlap it, plays the open
/// and close animations and sounds, hands taps on a dimmer to the top popup, and announces every opening and closing.
///
/// Made on demand, it puts its own popup canvas and camera in the persistent scene, drawn above every screen.
class PopupManager : public MonoSingleton<PopupManager> {
public:
  /// The band that popups and their dimmers are drawn in, above the screens' own canvases.
  static SortingLayer PopupLayer();
  /// Raised with `PreEnter` and `PostEnter` as a popup opens and `PreExit` as it closes; `PostExit` never is.
  static Event<PopupTransitionEvent, E_Popup>& OnPopupTransitionEvent();
  /// Names of popups whose analytics route includes the screen under them.
  static void AddPopupNameNeedPrevRoute(std::initializer_list<std::string_view> popupNames);

  /// Opens a popup of that kind over the others and returns it, for the caller to fill at once; null, with an error,
  /// for a kind that the popup list has no template for.
  ///
  /// `isCanOverlay` makes `isOverlay` decide whether it overlaps the popup below, whatever the popup says.
  /// `backBlockingOrder` moves its dimmer down by two orders a step. Without `isBlockCreate` it has no dimmer.
  Popup* Open(E_Popup type, Action closeEvent = {}, bool isCanOverlay = false, bool isOverlay = false,
              int backBlockingOrder = 0, bool isBlockCreate = true);
  template <class T>
  T* Open(E_Popup type, Action closeEvent = {}) {
    return dynamic_cast<T*>(Open(type, std::move(closeEvent)));
  }
  /// Closes the top popup, if any. `Popup::OnPopupClose` is the usual way here; a direct call raises no
  /// `Popup::OnCloseEvent` and runs no `closeEvent`.
  void Close();
  /// Takes every popup and dimmer off at once and pools them, with no animation, sound, hook or event.
  void DeleteAllPopup();
  /// Takes one popup and its dimmer out of the stack wherever it lies, for a popup that something else has come over
  /// and that must not stay behind it: both are pooled at once, with no animation, sound, hook or event, and the
  /// popups above stay as they are. The top popup closes as `Close` does.
  void Remove(const Popup& popup);
  /// Takes the closed popup's dimmer off, if it is the top one, and fades it out.
  void CloseBackBlock(const Popup& closed);
  /// What a tap on any dimmer does: hands it to the top popup if that popup closes by such taps.
  void CloseByBackBlock();
  /// Restarts the short guard that `isClosePopup` shows after the last popup closed.
  void CheckClose();

  Popup* GetCurrentPopup() const;
  E_Popup GetCurrentPopupType() const;
  bool IsOpendedPopup() const { return !openedPopupList.empty(); }
  /// The analytics route of the screen under the top popup: the name of the popup below it, and of those below that
  /// for as long as each name is one that needs its previous route. False with fewer than two popups open.
  bool TryGetPreviousRoute(std::string& route) const;

  Camera* GetPopupCamera() const { return popupCamera; }
  /// The open popups, the top one last.
  const std::vector<Lease<Popup>>& OpenedPopups() const { return openedPopupList; }
  const std::vector<Lease<BackBlocking>>& BackBlocks() const { return backBlockingList; }

  /// Where screens put counters that must show above popups.
  Ref<Node> currencyParents;
  Ref<Camera> popupCamera;
  /// The parent of every popup and dimmer.
  Ref<Node> popupParent;
  Template backBlockPrefab;
  /// True during the short while after the last open popup closed, so that the tap which closed it reaches nothing
  /// under it.
  bool isClosePopup = false;

  static constexpr float kCloseGuardSeconds = 0.1f;

protected:
  void Awake() override;

private:
  Routine CloseGuard();
  /// The top dimmer when it is this popup's own.
  BackBlocking* DimmerOf(const Popup& popup) const;

  std::vector<Lease<Popup>> openedPopupList;
  std::vector<Lease<BackBlocking>> backBlockingList;
  RoutineHandle runningCoroutine;
};
