#pragma once

#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "Ferrow/data/spec/SpecEpisodeRows.h"
#include "Ferrow/data/spec/SpecReward.h"
#include "Larchway.Module.Template/popup/Popup.h"
#include "Platform/core/Event.h"
#include "Platform/core/Routine.h"
#include "Platform/scene/Node.h"
#include "Platform/scene/Template.h"
#include "Platform/ui/kit/Widget.h"

namespace Platform {
class Button;
class Image;
class Label;
class Slider;
class RectTransform;
}  // namespace Platform

class RewardBubble;

/// One job on a card: its prop's icon, name and price, and the button that pays for it. The same card is the lobby's
/// own job button. In the re-decoration list the card offers the prop's looks again, for free.
class ItemJob : public Component {
public:
  using SelectAction = std::function<void(const SpecEpisodeJobData&, bool isVariation, bool isSave)>;

  static Template MakeTemplate();
  Kit::Widget Compose();

  void InitData(const SpecEpisodeJobData& job, Action onClose, SelectAction onClickSelect, bool isVariation,
                Ref<Node> starPos, Action endTutorial, bool isEditor, bool isPopup);
  void OnClickPay();
  void OnClickRedecorate();
  /// The re-decoration itself, once the HUD is out. The card has gone with the list by then, so it takes the job row.
  static void EdiorDataUI(const SpecEpisodeJobData& job, int probId);

  int idx = 0;
  SpecEpisodeJobData specEpisodeData;
  bool isSelect = false;
  bool isVariation = false;
  bool isEditor = false;
  Action onClose;
  SelectAction onClickSelect;
  Action endTutorial;

  Ref<Button> btnItem;
  Ref<Node> btnRedecorate;
  Ref<Image> imgProbIcon;
  Ref<Label> txtNames;
  Ref<Label> txtStar;
  Ref<Node> starIcon;
  /// The badge that pops up on a paid card and goes again a moment later.
  Ref<Node> btnTask;
  Ref<Label> txtTask;

private:
  Routine FinishPay(SpecEpisodeJobData job, bool variation);
  Routine ShowTask();
};

/// A milestone on the job list's bar: the box of rewards granted when the build at its position is made.
class JobRewardItem : public Component {
public:
  static Template MakeTemplate();
  Kit::Widget Compose();

  void Initialize(int index, const SpecEpisodeJobData& job, std::function<void(JobRewardItem&)> onClick,
                  bool isChecked);
  void OnClickBox();

  int id = 0;
  std::vector<SpecReward> rewards;
  Ref<Image> imgBox;
  Ref<Label> txtStep;
  Ref<Node> obCheck;

private:
  std::function<void(JobRewardItem&)> onClick;
};

/// The jobs of the current episode: its progress toward the milestones, the next job the stars can pay for, and the
/// props already built whose looks can be changed. Milestone and episode rewards are granted here, after which the
/// popup closes and the reward box shows them.
class PopupJobList : public Popup {
public:
  PopupJobList();

  Kit::Widget Compose();

  void InitData(std::vector<SpecEpisodeJobData> jobs, bool isCompleteEpisode, bool isTutorial, bool isReward);
  void SetProgress(int current, int max, std::vector<SpecEpisodeJobData> jobs);
  void OnCilckBtnJob(int idx);
  void OnClickJobsTab();
  void OnClickRedecorateTab();
  void OnClickInfo();
  void ReviewPopup();
  /// Shows what a milestone box holds, over the box.
  void ShowSpeechBubble(JobRewardItem& box);
  bool GetRewardCheck() const { return isReward; }

  void OnPopupOpen() override;
  void OnPopupClose() override;

protected:
  void OnDisable() override;

public:
  bool isCompleteEpisode = false;
  bool isTutorial = false;
  bool isReward = false;
  int currentTab = 1;

  Ref<Label> txtTitle;
  Ref<Label> txtStar;
  Ref<Slider> sldProgress;
  Ref<Label> txtProgress;
  Ref<RectTransform> tfRewardGroup;
  Ref<ItemJob> nextProbItem;
  Ref<Node> objTextProb;
  Ref<Node> txtNotProb;
  Ref<RectTransform> parentEidtorItem;
  Ref<Node> pnJobs;
  Ref<Node> pnEditor;
  Ref<Node> tabJobs;
  Ref<Node> tabEditor;
  /// Per tab (0 re-decoration, 1 jobs): its label, its lit face and its check mark.
  std::array<Ref<Label>, 2> txtLabel;
  std::array<Ref<Node>, 2> pnJob;
  std::array<Ref<Node>, 2> btnCheckJob;
  /// The labels' colours: the other tab's, the chosen tab's.
  std::array<Color, 2> colorChat{};
  Ref<Node> pnTutorial;
  /// The tutorial's word over the list, which covers the lobby's own box.
  Ref<Node> pnLevelTutorialBox;
  Ref<Label> txtTutorialBox;
  Ref<Node> rewardBoxAnchor;
  Ref<RewardBubble> rewardBubble;
  Ref<RectTransform> bubbleMaskRect;

  std::vector<Ref<ItemJob>> listEditorItemJob;
  std::vector<Ref<JobRewardItem>> rewardItems;

private:
  void MilestoneReward();
  void EpisodeReward();
  /// Grants a reward group's rows: a group with no coin row gets 50 coins more, and a story choice adds 50 to each
  /// coin row.
  std::vector<SpecReward> GrantRewards(std::vector<SpecReward> rewards, const std::string& detail);
  /// Shows granted rewards in a box that the player opens; `isActive` keeps input off after it (the clear follows).
  void ShowRewardBox(std::vector<SpecReward> rewards, Action onComplete, bool isActive);
  void BuildEditorCards();
  void EndTutorialStep();

  int current = 0;
  int max = 0;
  std::vector<SpecEpisodeJobData> jobList;
};

/// Explains the four steps of a job with a short animation; it closes once the animation has run or been skipped.
class PopupJopListInfo : public Popup {
public:
  PopupJopListInfo();
  Kit::Widget Compose();
  void Init(Action endAction);
  void OnPopupOpen() override;
  void OnPopupClose() override;
  void OnClickSkip();

  Ref<Node> ObjSteps[4];
  Ref<Node> ObjArrows[2];
  bool isSkip = false;
  bool isEndCorutine = false;

private:
  Routine Animation();
  void ShowAll();
  Action endAction;
};
