#pragma once

#include <memory>

#include "Larchway.Module.Template/list/DynamicContentPanelBase.h"
#include "Platform/scene/Template.h"

/// A recycling list over entries of type T: plain numbers that index a screen's own records, or records that may be
/// empty. Screens derive from it and from `DynamicContent<T>` for their items.
///
/// The entries are shared with the screen, never copied: a screen that changes them calls `Refresh(false)` on the live
/// items to redraw them.
template <class T>
class DynamicContentPanel : public DynamicContentPanelBase {
public:
  using Entries = std::vector<T>;

  /// Replaces the content and builds the live items from `prefab`, whose root holds a `DynamicContent<T>`; `isBool`
  /// goes to each built item's first `Refresh`. Without entries the items are cleared and nothing else changes. The
  /// panel must be active.
  void SetContent(std::shared_ptr<Entries> entries, Template prefab, bool isBool) {
    ClearItems();
    data = std::move(entries);
    itemPrefab = std::move(prefab);
    if (!data || data->empty()) return;
    if (!contentPanel) throw std::logic_error("A list is given entries before its content panel");
    // Items made under an inactive panel would not wake, so nothing could be placed or shown.
    if (!GetNode().IsActiveInHierarchy())
      throw std::logic_error(fmt::format("The list {} is given entries while it is inactive", GetNode().Path()));
    StartRoutine(SetShowItemCount(isBool));
  }
  void SetContent(Entries entries, Template prefab, bool isBool) {
    SetContent(std::make_shared<Entries>(std::move(entries)), std::move(prefab), isBool);
  }

  /// The live items, ordered by entry.
  std::vector<DynamicContent<T>*> Items() const {
    std::vector<DynamicContent<T>*> items;
    for (const Ref<DynamicContentBase>& item : childItems)
      if (item) items.push_back(static_cast<DynamicContent<T>*>(item.Get()));
    return items;
  }

  std::shared_ptr<Entries> data;

protected:
  int EntryCount() const override { return data ? static_cast<int>(data->size()) : 0; }

  void BindItem(DynamicContentBase& item, int index, bool isBool) override {
    auto* content = dynamic_cast<DynamicContent<T>*>(&item);
    if (!content) throw std::logic_error(fmt::format("An item of {} shows other entries", GetNode().Path()));
    content->SetData(data->at(index), index, this, isBool);
  }
};

template <class T>
DynamicContentPanelBase* DynamicContent<T>::Owner() const {
  return parent.Get();
}
