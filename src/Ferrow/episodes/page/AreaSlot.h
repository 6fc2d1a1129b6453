#pragma once

#include <vector>

#include "Platform/Prelude.h"
#include "Platform/scene/Node.h"
#include "Platform/scene/Template.h"
#include "Platform/ui/kit/Compose.h"

namespace Platform {
class Image;
class Label;
class RectTransform;
class Slider;
}  // namespace Platform
class JobRewardItem;
class RewardBubble;

/// The state of a chapter button or of an episode's card: the current one, one not reached yet, or another one (for
/// a card, an episode already done).
enum class chapterState { Select = 0, Lock = 1, NotSelect = 2 };

/// An episode's card on the episode page: its picture as found or as finished, its name, how far its building has
/// come with the milestone boxes on the way, and a button to go and build it or to watch it again.
class AreaSlot : public Component {
public:
  static Template MakeTemplate();
  Kit::Widget Compose();

  /// `idx` is the episode's number less one.
  void Init(int season, int idx);
  /// The progress again, and the done look for the last episode once it is complete.
  void UpdateSlotSld();
  void SetProbSld(float value, float max);
  void SetRewardBox();
  void ShowSpeechBubble(JobRewardItem& item);
  void OnClickLock();
  void OnClickShowEpisode(int episode);
  void OnClickShow() { OnClickShowEpisode(Episode()); }
  void OnClickGoBtn();

  /// The episode this card shows.
  int Episode() const { return idx + 1; }

  int season = 0;
  int idx = 0;
  chapterState state = chapterState::Select;

  Ref<Label> txtTitle;
  Ref<Node> showEpisodeBtn;
  Ref<Node> goBtn;
  Ref<Node> btnGroup;
  Ref<Slider> sldProb;
  Ref<Node> sldFrame;
  Ref<Label> txtProb;
  Ref<Node> imgLock;
  Ref<Node> goComplete;
  Ref<Image> episodeBg;
  Ref<Node> pnBottom;
  Ref<RectTransform> bubbleMaskRect;
  Ref<Node> tfRewardGroup;
  Ref<RewardBubble> rewardBubble;
  std::vector<Ref<JobRewardItem>> rewardItems;

private:
  void SetLook();
  void SetProgress();
};
