#pragma once

#include <array>
#include <string>

#include "Ferrow/episodes/page/AreaSlot.h"
#include "Platform/scene/Node.h"
#include "Platform/scene/Template.h"

namespace Platform {
class Image;
class Label;
}  // namespace Platform

/// The page that owns a row of chapter buttons: which one is selected, and the row to lay out again when a button
/// changes its width.
class ChapterRowOwner {
public:
  virtual ~ChapterRowOwner() = default;
  Ref<class BtnChapter> currentChapterBtn;
  Ref<Node> trCharpterParent;
};

/// One chapter in a row of chapter buttons: a small number, wide and lit while it is the chosen chapter, or a lock.
class BtnChapter : public Component {
public:
  static constexpr Vec2 kSmall{78, 78};
  static constexpr Vec2 kWide{190, 78};

  static Template MakeTemplate();
  Kit::Widget Compose();

  void Init(int idxValue, ChapterRowOwner* owner);
  void OnClickChapter();
  void SetInitBtnTween();
  void SetClickBtnTween();
  void SetCurrentChapter();
  void SetLockChapter();
  void SetElseChapter();
  void SetText();
  void ChangeColor(std::string_view hex);

  int idx = 0;
  chapterState state = chapterState::NotSelect;
  Ref<RectTransform> btnChapter;
  std::array<std::string, 3> sprChapterBg{"ui/button_small", "ui/button_small", "ui/button_small"};
  Ref<Image> imgChatperBg;
  Ref<Node> goLock;
  Ref<Label> txtLevel;
  ChapterRowOwner* mnEpisode = nullptr;
  Color color;

private:
  /// The chip's size, at once.
  void SetChipSize(Vec2 size);
  /// The chip grows or shrinks to `size` in a short tween.
  void ResizeChip(Vec2 size);
};
