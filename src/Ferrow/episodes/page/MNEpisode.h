#pragma once

#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "Ferrow/data/spec/SpecDataManager.h"
#include "Ferrow/episodes/page/AreaSlot.h"
#include "Ferrow/episodes/page/BtnChapter.h"
#include "Larchway.Module.Template/core/MonoSingleton.h"
#include "Platform/core/Routine.h"
#include "Platform/scene/Node.h"
#include "Platform/scene/Template.h"

namespace Platform {
class Label;
class ScrollView;
}  // namespace Platform

/// The pager's episode page: the areas tab, a list with a card for each episode of the shown chapter, which scrolls
/// to the current one, with arrows to the other chapters; and the photo album tab.
class MNEpisode : public MonoSingleton<MNEpisode>, public ChapterRowOwner {
public:
  static constexpr int kAreasTab = 0;
  static constexpr int kAlbumTab = 1;

  Kit::Widget Compose();
  void Awake() override;
  void OnDestroy() override;

  void Init();
  void SetEpisodeChapter();
  void GetInitCurrentChapter(int episode);
  void CreateChapter();
  void CreateChapter(int level, int episode);
  void SetCurrentChapter(int level, int episde);
  void SetCreateChapter(int level, int episde);
  /// The card of that episode shows its progress again.
  void UpdateAreaSlot(int episode);
  /// After an unlock: the chapter of the new episode.
  void ClearEpisode();
  Routine RefreshVertiacal();
  void OnClickTab(int idx);
  void SetArrow();
  void SetChapterChange(int chapter);
  void OnClickPreviousChapter() { SetChapterChange(currentChapter - 1); }
  void OnClickNextChapter() { SetChapterChange(currentChapter + 1); }
  void ChapterBtnCreate();
  void OnClickLeagutGo();
  void OnClickLeague(int idx);
  void SetOffline();

  /// The card of an episode among those shown, found by the episode it shows: cards are placed by their position in
  /// the chapter, which is the episode's number only in the first chapter.
  AreaSlot* FindSlot(int episode) const;
  /// Brings the list down as far as needed for the card's top to stand inside the list.
  void KeepTopInView(const Node& card);

  /// What the album tab shows, set by the photo album page.
  std::function<void(bool isShown)> onAlbumTab;

  std::vector<Ref<AreaSlot>> episodeChapterList;
  Template areaSlot;
  Ref<Node> trAreaSlotParent;
  Template chapterBtn;
  std::array<Ref<Node>, 2> btnArrow;
  Ref<Label> txtCurrentChapter;
  Ref<ScrollView> scroll;
  int maxChapterCnt = 0;
  int currentChapter = 1;
  std::optional<SpecMobileVersion> versionData;
  Ref<Node> btnLeague;
  Ref<Node> objLeague;
  std::array<Ref<Label>, 2> txtTab;
  std::array<Ref<Node>, 2> pnCheck;
  std::array<Ref<Node>, 2> pnArea;
  std::array<Color, 2> color{Color::Hex(0x8A6A55), Color::White()};
  std::array<Ref<Node>, 2> objOffline;
  int currentTab = kAreasTab;
};
