/*
 * Runs a chapter button in a row where one chip is wide and chosen while the others are small.
 * Init() applies the look for the current state at once, whereas a tap goes through
 * SetClickBtnTween(), which resizes the chips over a short time. The buttons share the owner's
 * currentChapterBtn, through which a newly chosen chip finds the one to close. State must be set
 * before Init(), as it decides both size and look.
 */
#include "Ferrow/episodes/page/BtnChapter.h"

#include "Platform/animation/Tweens.h"
#include "Platform/core/Localization.h"
#include "Platform/scene/ComponentRegistry.h"
#include "Platform/ui/Image.h"
#include "Platform/ui/Label.h"
#include "Platform/ui/Layout.h"
#include "Platform/ui/LayoutElement.h"
#include "Platform/ui/RectTransform.h"

REGISTER_COMPONENT(BtnChapter);

namespace {

constexpr float kTweenSeconds = 0.1f;

}  // namespace

void BtnChapter::Init(int idxValue, ChapterRowOwner* owner) {
  idx = idxValue;
  mnEpisode = owner;
  if (txtLevel) txtLevel->SetText(std::to_string(idx + 1));
  SetInitBtnTween();
}

void BtnChapter::SetInitBtnTween() {
  switch (state) {
    case chapterState::Select:
      SetChipSize(kWide);
      SetCurrentChapter();
      break;
    case chapterState::Lock:
      SetChipSize(kSmall);
      SetLockChapter();
      break;
    case chapterState::NotSelect:
      SetChipSize(kSmall);
      SetElseChapter();
      break;
  }
  SetText();
}

// The background list is indexed by look: 1 for the chosen chapter, 2 for a locked one, 0 for the
// rest.
void BtnChapter::SetCurrentChapter() {
  ChangeColor("#FFFFFF");
  if (imgChatperBg) imgChatperBg->SetSprite(Sprite::Load(sprChapterBg[1]));
  if (txtLevel) txtLevel->GetNode().SetActive(true);
  if (goLock) goLock->SetActive(false);
}

void BtnChapter::SetLockChapter() {
  if (imgChatperBg) imgChatperBg->SetSprite(Sprite::Load(sprChapterBg[2]));
  if (goLock) goLock->SetActive(true);
  if (txtLevel) txtLevel->GetNode().SetActive(false);
}

void BtnChapter::SetElseChapter() {
  ChangeColor("#DA7680");
  if (imgChatperBg) imgChatperBg->SetSprite(Sprite::Load(sprChapterBg[0]));
  if (txtLevel) txtLevel->GetNode().SetActive(true);
  if (goLock) goLock->SetActive(false);
}

// Text that does not parse as a colour leaves both the stored colour and the label as they were.
void BtnChapter::ChangeColor(std::string_view hex) {
  const std::optional<Color> parsed = Color::Parse(hex);
  if (!parsed) return;
  color = *parsed;
  if (txtLevel) txtLevel->color = color;
}

void BtnChapter::SetText() {
  if (!txtLevel) return;
  // The chosen chapter reads as a word and its number; the others as the number alone.
  if (state == chapterState::Select)
    txtLevel->SetText(Localization::Format("Episode_Page_Chapter", idx + 1));
  else
    txtLevel->SetText(std::to_string(idx + 1));
}

// Sets the layout request and the rect together, then marks the layout dirty so that the
// neighbours move to fit the new width.
void BtnChapter::SetChipSize(Vec2 size) {
  if (!btnChapter) return;
  // The row lays its chips out at the size each asks for, so the ask changes with the chip.
  btnChapter->GetNode().GetOrAdd<LayoutElement>().SetMinSize(size).SetPreferredSize(size);
  btnChapter->SetSize(size);
  Layout::MarkDirty(btnChapter->GetNode());
}

// Every step of the tween goes through SetChipSize(), so the row is laid out again as the chip
// grows or shrinks. It starts from the present size, which lets a change made midway go on without
// a jump.
void BtnChapter::ResizeChip(Vec2 size) {
  if (!btnChapter) return;
  const Ref<BtnChapter> self = this;
  Tweens::Value(btnChapter->GetNode(), btnChapter->Size(), size, kTweenSeconds, [self](Vec2 now) {
    if (self) self->SetChipSize(now);
  });
}

void BtnChapter::OnClickChapter() {
  switch (state) {
    case chapterState::Lock:
      if (goLock) Tweens::PunchRotation(*goLock, 14, 0.4f, {.vibrato = 8});
      break;
    case chapterState::NotSelect: SetClickBtnTween(); break;
    // A tap on the chosen chip must do nothing: SetClickBtnTween() would close it and leave no
    // chapter chosen.
    case chapterState::Select: break;
  }
}

// Works as a toggle. If chapter 1 is chosen and 3 is tapped, 3 calls this on 1, which takes the
// first branch, shrinks and returns; then 3 widens and becomes the owner's current chip. State is
// set ahead of SetText(), which picks the wording from it.
void BtnChapter::SetClickBtnTween() {
  if (state == chapterState::Select) {
    ResizeChip(kSmall);
    state = chapterState::NotSelect;
    SetElseChapter();
    SetText();
    return;
  }
  // The test against this keeps a chip that is already the owner's current one from calling itself
  // without end.
  if (mnEpisode && mnEpisode->currentChapterBtn && mnEpisode->currentChapterBtn.Get() != this)
    mnEpisode->currentChapterBtn->SetClickBtnTween();
  ResizeChip(kWide);
  state = chapterState::Select;
  SetCurrentChapter();
  if (mnEpisode) mnEpisode->currentChapterBtn = this;
  SetText();
}
