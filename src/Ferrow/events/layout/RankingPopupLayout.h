#pragma once

#include <string>

#include "Ferrow/events/RankingPopup.h"
#include "Larchway.Module.Template/list/layout/DynamicList.h"
#include "Platform/ui/kit/Compose.h"
#include "Platform/ui/kit/Handler.h"
#include "Platform/ui/kit/Kit.h"

/// The look that every ranked event's group popup and row shares. An event's layout gives its own title, art, list
/// and pinned row, and binds them to the popup's shared fields here.
namespace RankingPopupLayout {

/// The size of one row of a group list.
inline constexpr Vec2 kRowSize{600, 104};

struct Look {
  /// A term.
  const char* title = "";
  Kit::Tone tone = Kit::Tone::Warm;
  /// The event's emblem beside the countdown.
  const char* emblem = "ui/icon_trophy";
  /// The icon beside the score in the rows.
  const char* scoreIcon = "ui/icon_trophy";
  /// The event's introduction, for a popup that has one.
  Kit::Handler<> onInfo;
  /// Whether it shows the decorative reward box beside the countdown.
  bool hasRewardBox = false;
};

/// The popup around the event's list (a `DynamicList` of its panel, bound to `dynamicContent`) and its pinned row
/// (an `Embed` of its row kind, bound to `myRank`).
Kit::Widget Compose(RankingPopup& popup, const Look& look, Kit::Widget list, Kit::Widget pinnedRow);

/// The popup with a list of `Panel` rows of kind `Slot` and a pinned `Slot`, bound to the popup's shared fields. The
/// list, its row template and the pinned row are named after `stem`: "<stem>RankingList", "<stem>RankingSlot" and
/// "<stem>MyRow".
template <class Panel, class Slot>
Kit::Widget ComposeGroup(RankingPopup& popup, const std::string& stem, const Look& look) {
  const auto list = DynamicList<Panel>(Axis::Vertical)
                        .Name((stem + "RankingList").c_str())
                        .template Tune<Panel>([row = stem + "RankingSlot"](Panel& panel) {
                          panel.rankPrefab = Kit::TemplateOf<Slot>(row);
                          panel.spacing = Kit::Space::kTight;
                          panel.fillSize = true;
                        });
  popup.dynamicContent = &list.template Get<Panel>();
  const auto pinned = Kit::Embed<Slot>((stem + "MyRow").c_str());
  popup.myRank = &pinned.template Get<Slot>();
  return Compose(popup, look, list, pinned);
}

/// The row's shared look, bound to `row`'s fields; `scoreIcon` sits beside the score.
Kit::Widget ComposeRow(RankingRowSlot& row, const char* scoreIcon);

}  // namespace RankingPopupLayout
