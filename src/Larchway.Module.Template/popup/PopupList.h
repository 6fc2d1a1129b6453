#pragma once

#include "Larchway.Module.Template/core/SingletonScriptableObject.h"
#include "Larchway.Module.Template/popup/E_Popup.h"
#include "Platform/core/OrderedMap.h"
#include "Platform/scene/Template.h"

/// The template of each kind of popup. The game fills it at start-up; a new popup is its class, its layout and one
/// line there.
class PopupList : public SingletonScriptableObject<PopupList> {
public:
  /// Empty when the list is not loaded or has no template for the kind.
  static Template GetPopup(E_Popup type);

  OrderedMap<E_Popup, Template> dicPopupList;
};
