#pragma once

#include <vector>

#include "Ferrow/common/ui/SpeechBubble.h"
#include "Ferrow/data/spec/SpecReward.h"
#include "Platform/scene/Template.h"

namespace Platform {
class GridLayout;
}

/// A speech bubble that previews what a rank, a slot or a box gives: a description over a grid of rewards, with plus
/// signs between the entries of a row. Its entries are pooled and go back whenever it closes, however it closes.
class RewardBubble : public LW::UI::SpeechBubble {
public:
  Kit::Widget Compose();

  /// Fills the bubble; open it afterwards. `desc` is a term, or empty for no description. With no rewards only the
  /// description shows.
  void SetRewards(const std::vector<SpecReward>* rewards, const std::string& desc);
  void SetRewards(const std::vector<SpecReward>& rewards, const std::string& desc) { SetRewards(&rewards, desc); }
  /// Puts every entry back in the pool.
  void Clear();

  /// Its column count is the number of entries in a row.
  Ref<GridLayout> gridLayoutGroup;
  /// One entry; it carries a `RewardBubbleItem`.
  Template rewardItem;
  Ref<Label> txtDesc;
  Ref<LocalizedLabel> localization;

protected:
  void OnBubbleClose() override;
};

/// Whether the entry at `index` of `count`, in rows of `columns`, has a plus sign after it: every entry but the last of
/// a row and the last of all. With no column count, only the last of all goes without.
bool HasPlusAfter(int index, int count, int columns);
