#pragma once

#include <numeric>
#include <optional>

#include "Larchway.Module.Template/list/DynamicContentPanel.h"
#include "Platform/scene/Template.h"

/// A team screen's list of row indices. The team page fills its lists from replies that may land while the list's tab
/// is hidden; such a list keeps what it was given and builds its rows when it shows.
class GuildListPanel : public DynamicContentPanel<int> {
protected:
  /// Rows 0 to `count` - 1 from `prefab`, now or as soon as the list shows.
  void Fill(int count, Template prefab, bool isBool) {
    waiting.reset();
    if (!GetNode().IsActiveInHierarchy() && count > 0) {
      ClearItems();
      waiting = Waiting{count, std::move(prefab), isBool};
      return;
    }
    std::vector<int> indices(static_cast<std::size_t>(std::max(count, 0)));
    std::iota(indices.begin(), indices.end(), 0);
    SetContent(std::move(indices), std::move(prefab), isBool);
  }

  void OnEnable() override {
    DynamicContentPanel<int>::OnEnable();
    if (!waiting) return;
    Waiting fill = std::move(*waiting);
    Fill(fill.count, std::move(fill.prefab), fill.isBool);
  }

private:
  struct Waiting {
    int count = 0;
    Template prefab;
    bool isBool = false;
  };
  std::optional<Waiting> waiting;
};
