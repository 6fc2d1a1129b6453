/*
 * Puts each line of the story on the stage: the cast, the bubbles, the narration, the pictures,
 * the phone and the chat. SetSpeechBubble brings the cast in line through SearchShowCharacter
 * before it dresses the bubble, and listCharacter is the record of who stands on stage that the
 * other paths clear. Work that waits on a load or a timer copies currentDialogData first, and the
 * routines that go on to the next step compare lineSerial afterwards, so a line that has passed
 * does not act on a newer one. The phone and the messenger share rect, the panel that ShowPhone
 * brings up and HidePhone slides away.
 */
#include <algorithm>

#include "Ferrow/data/startup/AddressableLoader.h"
#include "Ferrow/episodes/dialog/PopupDialog.h"
#include "Ferrow/lobby/MNRes.h"
#include "Ferrow/lobby/UIManagerLobby.h"
#include "Ferrow/lobby/widgets/DialogMessageText.h"
#include "Larchway.Module.Template/pool/ObjectGenerator.h"
#include "Larchway.Module.Template/scene/SceneControlManager.h"
#include "Platform/animation/Skeleton.h"
#include "Platform/animation/SkeletonGraphic.h"
#include "Platform/animation/Tweens.h"
#include "Platform/audio/Audio.h"
#include "Platform/core/Event.h"
#include "Platform/core/Routine.h"
#include "Platform/core/Task.h"
#include "Platform/core/Text.h"
#include "Platform/scene/Node.h"
#include "Platform/scene/Template.h"
#include "Platform/ui/Canvas.h"
#include "Platform/ui/Image.h"
#include "Platform/ui/Label.h"
#include "Platform/ui/RectTransform.h"
#include "Platform/ui/controls/ScrollView.h"

// The stage of the dialogue: the characters, the speech bubbles, the narration, the pictures, the phone and the
// messenger.

namespace {

// Measured from the character's own anchor, not from the screen: x 0 is its place, -500 is off to
// the left and 500 off to the right.
constexpr float kOffStageX = 500;
constexpr float kSlideInSeconds = 0.3f;
// As long as SlideOut takes, so a newcomer starts to move when whoever leaves is gone.
constexpr float kSlideInDelaySeconds = 0.3f;
constexpr float kRearrangeSeconds = 0.2f;
constexpr float kBandSeconds = 0.1f;
constexpr float kPanelSlideSeconds = 0.5f;
// Below the resting place at y 0; HidePhone negates it to send a panel out by the top.
constexpr float kPanelHiddenY = -1500;
/// The phone above the cast: under the Auto and Skip buttons, over the heads of the cast, who stand up to this far
/// from the stage's bottom, and never smaller than its face and name can be read.
constexpr float kPhoneAsideTopGap = 110;
// Counted from the stage's bottom edge, while anchored positions count from its middle;
// FitPhoneToStage converts it.
constexpr float kCastTopY = 800;
constexpr float kPhoneAsideMinScale = 0.45f;
constexpr float kPhoneAsideMaxScale = 0.8f;
constexpr float kPhoneFitSeconds = 0.3f;
/// The pet stands on a box, so it is not hidden behind the speech bubble.
constexpr float kPetLift = 50;
constexpr Color kDimmed{0.5f, 0.5f, 0.5f, 1};
constexpr float kDimmedScale = 0.8f;
constexpr float kIncomingSeconds = 1.3f;
constexpr float kSentSeconds = 1.0f;
constexpr float kMessageEndSeconds = 0.5f;

bool IsTestScene() { return SceneControlManager::IsCurrent(E_SCENE::TestScene); }

/// A design text, empty when the row leaves it out.
std::string_view Txt(const SpecText& text) { return text ? std::string_view(*text) : std::string_view(); }

// Matches by substring, so a longer name that contains a member's name still resolves. The first
// match in enum order wins, and a name that contains no member gives nullopt.
std::optional<CharacterType> CharacterOf(std::string_view name) {
  for (const auto& member : kEnumMembers<CharacterType>)
    if (name.find(member.name) != std::string_view::npos) return member.value;
  return std::nullopt;
}

// Nodes without a RectTransform fall back to their local position, so the callers need not tell
// the two kinds apart.
Vec2 Anchored(Node& node) {
  const RectTransform* rect = node.Get<RectTransform>();
  return rect ? rect->AnchoredPosition() : Vec2(node.LocalPosition());
}

void SetAnchored(Node& node, Vec2 at) {
  if (RectTransform* rect = node.Get<RectTransform>()) {
    rect->SetAnchoredPosition(at);
  } else {
    // Keeps z, which the two-dimensional position does not carry.
    node.SetLocalPosition(Vec3(at, node.LocalPosition().z));
  }
}

}  // namespace

// Characters.

void PopupDialog::ShowCharacterSpinSpeeker(StageCharacter& character, bool isLit) {
  if (!character.node) return;
  // The speaker stands in front of whoever shares its side.
  if (isLit)
    if (Node* anchor = character.node->Parent()) anchor->SetAsLastSibling();
  // The colour changes at once, while the size takes 0.2 s to reach 1 or 0.8.
  if (character.skeleton) character.skeleton->color = isLit ? Color{1, 1, 1, 1} : kDimmed;
  Tweens::Scale(*character.node, isLit ? 1.f : kDimmedScale, kRearrangeSeconds);
}

// Takes the character by value, because callers drop it from listCharacter while the slide still
// runs. The side it leaves by comes from type, so type must match the side it stands on.
void PopupDialog::SlideOut(StageCharacter character) {
  if (!character.node) return;
  const Ref<Node> node = character.node;
  const float to = character.type == DialogShowPosType::Left ? -kOffStageX : kOffStageX;
  Tweens::MoveAnchoredX(*node, to, kSlideInSeconds).OnComplete([node] {
    // The node goes back to ObjectGenerator only once it is out of sight; the Ref is tested
    // because the node may be gone by then.
    if (node) ObjectGenerator::Instance().UnActiveObject(node.Get());
  });
}

// Keeps those the new line names on the side where they already stand and slides out the rest. A
// character that changes sides leaves too, and is then created afresh on the other side.
void PopupDialog::ClearCharacter(const std::vector<std::string>& names, bool isLeft, bool isAlone) {
  std::vector<StageCharacter> staying;
  for (StageCharacter& character : listCharacter) {
    bool stays = false;
    for (size_t slot = 0; slot < names.size(); ++slot) {
      // An empty name would be found in every string, so it is skipped rather than keeping the
      // whole cast.
      if (names[slot].empty() || character.name.find(names[slot]) == std::string::npos) continue;
      const bool onLeft = character.type == DialogShowPosType::Left;
      if (isAlone) {
        stays = onLeft == isLeft;
      } else {
        // Slots 0 and 1 are the left side, 2 and 3 the right. With names A, B, C, an A standing on
        // the left stays for slot 0, while a C standing on the left leaves, as slot 2 is on the
        // right.
        stays = onLeft ? slot <= 1 : slot >= 2;
      }
      // The first slot that names the character decides, even when a later one names it again.
      break;
    }
    if (stays) {
      staying.push_back(character);
    } else {
      SlideOut(character);
    }
  }
  listCharacter = std::move(staying);
}

// Reuses a character already on stage: moves it under its new anchor, relights it and changes its
// mood. False means that nobody usable was found, and the caller then creates the character.
Task<bool> PopupDialog::SearchCharacter(int slot, std::string name, Ref<Node> anchor, bool isLeft,
                                        std::vector<std::string> anim) {
  for (StageCharacter& character : listCharacter) {
    if (character.name.find(name) == std::string::npos) continue;
    if (!character.node || !anchor) co_return false;
    Node& node = *character.node;
    const Vec2 at = Anchored(node);
    // Keeping the world position leaves the character where it is seen, so the move to x 0 starts
    // from its old place instead of jumping. The height is put back, since the change of parent
    // may alter it.
    node.SetParent(anchor.Get(), Keep::World);
    SetAnchored(node, {Anchored(node).x, at.y});
    Tweens::MoveAnchoredX(node, 0, kRearrangeSeconds);
    // SlideOut and ClearCharacter read the side from here, so it has to follow the new anchor.
    character.type = isLeft ? DialogShowPosType::Left : DialogShowPosType::Right;
    const std::string_view talker = currentDialogData ? Txt(currentDialogData->talker_name) : std::string_view();
    // An empty talker is ruled out first, as it would be found in every name and light the whole
    // cast.
    const bool isLit = !talker.empty() && character.name.find(talker) != std::string::npos;
    ShowCharacterSpinSpeeker(character, isLit);
    const std::optional<CharacterType> type = CharacterOf(character.name);
    // Sets the height alone: x is read back as it stands, so the move that has just begun carries
    // on.
    SetAnchored(node, {Anchored(node).x, type == CharacterType::Pumble ? kPetLift : 0});
    if (slot >= static_cast<int>(anim.size())) co_return true;
    if (type) {
      if (const std::optional<std::string> key = MNRes::Instance().GetSpineCharacterAddressable(*type, anim[slot])) {
        // Held apart from the list entry and tested after the load, because the skeleton may be
        // gone when the data arrives.
        const Ref<Skeleton> skeleton = character.skeleton;
        std::shared_ptr<const SkeletonData> data = co_await AddressableLoader::LoadCharacterAsync(*key);
        // Data is set only when the mood needs another skeleton; with the same data, the change of
        // animation below is enough.
        if (skeleton && data && skeleton->Data() != data.get()) {
          skeleton->SetData(data);
          skeleton->SetSkin("default");
        }
      }
    }
    if (character.skeleton) {
      character.skeleton->flipX = !isLeft;
      UIManagerLobby::SetCharAllAnimation(character.skeleton.Get(), anim[slot]);
    }
    co_return true;
  }
  co_return false;
}

// Makes a character beyond the edge of its side and slides it in. Without an anchor, or with a
// slot past the end of the names, it does nothing.
Task<void> PopupDialog::CreateSpineCharacter(Ref<Node> anchor, int slot, std::vector<std::string> characters,
                                             bool isLeft, std::vector<std::string> anim) {
  if (!anchor || slot >= static_cast<int>(characters.size())) co_return;
  Node* made = ObjectGenerator::Instance().GenerateObject(skeletonInsGraphic, anchor.Get());
  if (!made) co_return;
  SkeletonGraphic* graphic = made->GetInChildren<SkeletonGraphic>(Include::Inactive);
  if (!graphic) co_return;
  StageCharacter character;
  character.node = made;
  character.skeleton = &graphic->GetSkeleton();
  character.name = characters[slot];
  character.slotIdx = slot;
  character.type = isLeft ? DialogShowPosType::Left : DialogShowPosType::Right;
  made->SetLocalScale(1);
  const std::optional<CharacterType> type = CharacterOf(character.name);
  // The start has to be set before the move below, which runs from wherever the node is to x 0.
  SetAnchored(*made, {isLeft ? -kOffStageX : kOffStageX, type == CharacterType::Pumble ? kPetLift : 0});
  Tweens::MoveAnchoredX(*made, 0, kSlideInSeconds).Delay(kSlideInDelaySeconds);
  const std::string_view talker = currentDialogData ? Txt(currentDialogData->talker_name) : std::string_view();
  const bool isLit = !talker.empty() && character.name.find(talker) != std::string::npos;
  // Listed before the load is awaited, so that whatever clears the stage meanwhile finds this
  // character too.
  listCharacter.push_back(character);
  ShowCharacterSpinSpeeker(listCharacter.back(), isLit);
  const Ref<Skeleton> skeleton = character.skeleton;
  if (type) {
    // The mood also picks which skeleton data to load; a slot without one loads that of "Basic".
    const std::string mood = slot < static_cast<int>(anim.size()) ? anim[slot] : std::string("Basic");
    if (const std::optional<std::string> key = MNRes::Instance().GetSpineCharacterAddressable(*type, mood)) {
      std::shared_ptr<const SkeletonData> data = co_await AddressableLoader::LoadCharacterAsync(*key);
      if (skeleton && data) {
        skeleton->SetData(data);
        skeleton->SetSkin("default");
      }
    }
  }
  if (!skeleton) co_return;
  skeleton->flipX = !isLeft;
  // A line with fewer moods than characters leaves the others as they are.
  if (slot < static_cast<int>(anim.size())) UIManagerLobby::SetCharAllAnimation(skeleton.Get(), anim[slot]);
  made->SetActive(true);
}

// Brings the stage in line with the current row. Names and moods are split at underscores and
// matched by position, so the second mood belongs to the second name.
Task<void> PopupDialog::SearchShowCharacter() {
  if (!currentDialogData) co_return;
  // A copy, since currentDialogData may change while the loads below are awaited.
  const SpecDialogData line = *currentDialogData;
  const std::vector<std::string> names = Text::Split(Txt(line.show_charcter_name), '_');
  const std::vector<std::string> anim = Text::Split(Txt(line.cha_anim), '_');
  const bool isLeft = line.posType() == DialogCharPos::Left;
  const auto& side = isLeft ? trLeftCharacter : trRightCharacter;
  // One name stands alone on the side that posType gives. With no name, ClearCharacter has already
  // sent everyone out, so the search finds nobody and the empty name creates nobody.
  if (names.size() <= 1) {
    const std::string name = names.empty() ? std::string() : names[0];
    ClearCharacter(names, isLeft, true);
    const bool found = co_await SearchCharacter(0, name, side[0], isLeft, anim);
    if (!found && name.find("None") == std::string::npos && !name.empty())
      co_await CreateSpineCharacter(side[0], 0, names, isLeft, anim);
    // "None" empties the stage; there may be nobody left to play the mood.
    if (!listCharacter.empty() && listCharacter.front().skeleton && !anim.empty())
      UIManagerLobby::SetCharAllAnimation(listCharacter.front().skeleton.Get(), anim[0]);
    co_return;
  }
  ClearCharacter(names, isLeft, false);
  // Only a written "None" counts. An empty name or a slot past the end of the list does not, and
  // its neighbour then takes a place for two.
  auto isNone = [&](size_t slot) { return slot < names.size() && names[slot].find("None") != std::string::npos; };
  for (size_t slot = 0; slot < names.size() && slot < 4; ++slot) {
    if (isNone(slot) || names[slot].empty()) continue;
    const bool left = slot <= 1;
    const auto& anchors = left ? trLeftCharacter : trRightCharacter;
    Ref<Node> anchor;
    // Whoever has a "None" beside it takes the lone place, anchors[0]; otherwise even slots take
    // anchors[1] and odd ones anchors[2]. For A_None_B_C, A stands alone on the left, B takes
    // place 1 and C place 2 on the right.
    if ((slot == 0 && isNone(1)) || (slot == 1 && isNone(0)) || (slot == 2 && isNone(3)) || (slot == 3 && isNone(2)))
      anchor = anchors[0];
    else
      anchor = anchors[slot % 2 == 0 ? 1 : 2];
    const bool found = co_await SearchCharacter(static_cast<int>(slot), names[slot], anchor, left, anim);
    if (!found) co_await CreateSpineCharacter(anchor, static_cast<int>(slot), names, left, anim);
  }
}

Task<void> PopupDialog::SetSpeechBubble() {
  if (!currentDialogData) co_return;
  const SpecDialogData line = *currentDialogData;
  // Narration leaves before anything is hidden, so its panel is untouched here; SetNarration sets
  // that up.
  if (line.dialogType() == DialogType::Narration) co_return;
  for (const Ref<Node>& speech : pnSpeech)
    if (speech) speech->SetActive(false);
  if (pnNarration) pnNarration->SetActive(false);
  // A row with no visible text hides the old bubble but leaves the cast as it was.
  if (VisibleLength(SetAnimationDescEnd(Txt(line.text))) == 0) co_return;
  // Remembered across the wait: if another line has begun by the time the cast is loaded, or the
  // dialogue has ended, this one must not fill in the bubble.
  const int serial = lineSerial;
  co_await SearchShowCharacter();
  if (serial != lineSerial || isEndDialog) co_return;
  // Anything but Right uses the left bubble.
  const int side = line.posType() == DialogCharPos::Right ? 1 : 0;
  if (charNameText[side]) charNameText[side]->SetText(std::string(Txt(line.talker_name)));
  if (const std::optional<CharacterType> type = ParseEnum<CharacterType>(Txt(line.talker_name))) {
    if (const std::string* tag = MNRes::Instance().GetSpriteCharacterTagData(*type))
      if (const std::optional<Color> color = Color::Parse(*tag); color && charImgColor[side])
        charImgColor[side]->color = *color;
  }
  // The band and the bubble open together only when the band was away; while it stays up from line
  // to line, the next bubble appears at full size.
  if (blackPnBg && !blackPnBg->IsActiveSelf()) {
    blackPnBg->SetActive(true);
    blackPnBg->SetLocalScale(Vec3(1, 0, 1));
    Tweens::ScaleY(*blackPnBg, 1, kBandSeconds);
    if (pnSpeech[side]) {
      pnSpeech[side]->SetLocalScale(0);
      Tweens::Scale(*pnSpeech[side], 1, kBandSeconds).Delay(0.05f);
    }
  }
  if (pnSpeech[side]) pnSpeech[side]->SetActive(true);
  const SpeechType shape = line.sbType();
  if (!IsTestScene()) {
    Audio::PlaySound(shape == SpeechType::Emphasis ? "dl_shout_popup"
                     : shape == SpeechType::Bubble ? "dl_thought_popup"
                                                   : "dl_normal_popup");
  }
  // The shape's value is the index into sprSb and sprSbTail, so the order of those lists has to
  // follow SpeechType. A value past their end keeps the sprite already shown.
  const size_t look = static_cast<size_t>(shape);
  if (imgSpeechBg[side] && look < sprSb.size()) imgSpeechBg[side]->SetSprite(Sprite::Load(sprSb[look]));
  if (imgSpeechBgTail[side] && look < sprSbTail.size()) imgSpeechBgTail[side]->SetSprite(Sprite::Load(sprSbTail[look]));
}

void PopupDialog::SetNarration() {
  Audio::PlaySound("dl_normal_popup");
  if (txtNarration) txtNarration->SetText({});
  for (const Ref<Node>& speech : pnSpeech)
    if (speech) speech->SetActive(false);
  // Takes the cast away at once, without a slide, and hides the band.
  InitSpineCharacter(true);
  // The punch plays only when the panel comes up, so narration lines in a row do not shake it each
  // time.
  if (pnNarration && !pnNarration->IsActiveSelf()) {
    pnNarration->SetActive(true);
    Tweens::PunchScale(*pnNarration, Vec3(0.1f), 0.2f);
  }
  EndTweenBlackBg();
}

// With isDisappear the cast and the band vanish at once; otherwise the cast slides out and the
// band folds.
void PopupDialog::InitSpineCharacter(bool isDisappear) {
  if (isDisappear) {
    for (const StageCharacter& character : listCharacter)
      if (character.node) ObjectGenerator::Instance().UnActiveObject(character.node.Get());
    listCharacter.clear();
    if (blackPnBg) blackPnBg->SetActive(false);
    return;
  }
  for (const StageCharacter& character : listCharacter) SlideOut(character);
  // Emptied before the band folds: the fold ends after 0.1 s and takes away whoever is still
  // listed, which would cut the 0.3 s slides short.
  listCharacter.clear();
  EndTweenBlackBg();
}

// Folds the band to nothing and then clears the stage. The list is read when the fold ends, so a
// caller such as ShowPhone, which leaves the cast listed, has it removed at that moment.
void PopupDialog::EndTweenBlackBg() {
  if (!blackPnBg) return;
  blackPnBg->SetLocalScale(1);
  const Ref<PopupDialog> self = this;
  const Ref<Node> band = blackPnBg;
  Tweens::ScaleY(*blackPnBg, 0, kBandSeconds).OnComplete([self, band] {
    if (!self) return;
    for (const StageCharacter& character : self->listCharacter)
      if (character.node) ObjectGenerator::Instance().UnActiveObject(character.node.Get());
    self->listCharacter.clear();
    if (band) band->SetActive(false);
  });
}

void PopupDialog::ClearImg() {
  for (const StageCharacter& character : listCharacter) SlideOut(character);
  // As in InitSpineCharacter, the list must be empty before the band folds, or the slides would be
  // cut off.
  listCharacter.clear();
  for (const Ref<Node>& speech : pnSpeech)
    if (speech) speech->SetActive(false);
  if (pnNarration) pnNarration->SetActive(false);
  EndTweenBlackBg();
}

// Pictures.

void PopupDialog::ChangdBg(const std::string& name) {
  if (!imgBg) return;
  imgBg->GetNode().SetActive(true);
  // Black tints the picture to black, so the screen starts dark and the new picture comes up as
  // the tint goes to white.
  imgBg->color = Color{0, 0, 0, 1};
  // This name sets no picture: the black itself fades out and leaves the image transparent.
  if (name == "Episode1") {
    Tweens::Fade(*imgBg, 0, 0.3f);
    return;
  }
  Tweens::Tint(*imgBg, Color{1, 1, 1, 1}, 0.3f);
  // A name without a sprite keeps the picture shown before.
  if (const Sprite* sprite = MNRes::Instance().GetBgSprite(name)) imgBg->SetSprite(*sprite);
}

void PopupDialog::ShowChangeImage(const std::string& name) {
  if (!imgInsert) return;
  imgInsert->color.a = 0;
  Tweens::Fade(*imgInsert, 1, 0.5f);
  // The frame around the picture is what is shown and hidden; HideChangeImage switches off the
  // same parent.
  if (Node* parent = imgInsert->GetNode().Parent()) parent->SetActive(true);
  if (const Sprite* sprite = MNRes::Instance().GetBgSprite(name)) {
    imgInsert->SetSprite(*sprite);
    // Has to follow SetSprite, since the size comes from the sprite.
    imgInsert->SetNativeSize();
  }
  imgInsert->GetNode().SetLocalScale(1);
}

void PopupDialog::HideChangeImage() {
  if (!imgInsert) return;
  if (Node* parent = imgInsert->GetNode().Parent()) parent->SetActive(false);
}

// The phone.

void PopupDialog::FitPhoneToStage() {
  // The phone steps aside only while it is up and someone is on stage. Calls that find no change
  // return early, so a move under way is not started again.
  const bool isAside = pnPhoneBg && pnPhoneBg->IsActiveSelf() && !listCharacter.empty();
  if (!phoneSlot || isAside == isPhoneAside) return;
  isPhoneAside = isAside;
  const Node* stage = phoneSlot->Parent();
  const RectTransform* stageRect = stage ? stage->Get<RectTransform>() : nullptr;
  if (!stageRect) return;
  // Between the Auto and Skip buttons at the top and the heads of the cast, who stand at the bottom: on a tall
  // screen there is room for most of the phone, on a 9:16 one for about half of it.
  const float half = stageRect->Size().y / 2;
  const float top = half - kPhoneAsideTopGap;
  // From the stage's bottom to its middle: on a stage 1280 high, half is 640, top 530 and bottom
  // 160, which leaves 370 for the phone. The middle between them is 345 at any height, because
  // half cancels out.
  const float bottom = kCastTopY - half;
  const float scale = std::clamp((top - bottom) / kPhoneHeight, kPhoneAsideMinScale, kPhoneAsideMaxScale);
  const Vec2 at = isAside ? Vec2(0, (top + bottom) / 2) : Vec2(0, kPhoneHeldY);
  // Stops a move still on its way to the other place, which would pull against the new one.
  Tweens::Kill(*phoneSlot);
  Tweens::MoveAnchored(*phoneSlot, at, kPhoneFitSeconds).Ease(Ease::OutQuad);
  Tweens::Scale(*phoneSlot, isAside ? scale : 1.f, kPhoneFitSeconds).Ease(Ease::OutQuad);
}

// Puts the phone back to its ringing look, undoing what ClickOkTween moved and scaled for the last
// call.
void PopupDialog::InitClick() {
  if (pnBtn) pnBtn->SetActive(true);
  if (pnCall) pnCall->SetActive(false);
  if (txtName) {
    txtName->GetNode().SetLocalScale(1);
    SetAnchored(txtName->GetNode(), {0, 50});
  }
  if (trIconBg) {
    trIconBg->SetLocalScale(1);
    SetAnchored(*trIconBg, {0, 230});
  }
  if (pnPhoneBg) {
    // Ends every tween on the panel, the slide included, so this must run before ShowPhone starts
    // its slide. The shaking loops without end, and its handle is kept so that ClickOkTween can
    // stop it alone.
    Tweens::Kill(*pnPhoneBg);
    phoneShake = Tweens::ShakeRotation(*pnPhoneBg, 3, 0.6f).Loops(-1);
  }
}

// Opens the ringing phone for "phone" and the messenger for any other type, after emptying the
// chat of its old messages.
void PopupDialog::ShowPhone(const std::string& type) {
  closeTalkCnt = 0;
  InitClick();
  if (messageDialogueText) messageDialogueText->SetText({});
  for (const Ref<Node>& message : listMessage)
    if (message) message->Destroy();
  listMessage.clear();
  EndTweenBlackBg();
  Node* panel = nullptr;
  if (type == "phone") {
    panel = pnPhoneBg.Get();
    isPhone = true;
    Audio::PlaySound("dl_phone_ring");
    if (currentDialogData) {
      if (const std::optional<CharacterType> who = CharacterOf(Txt(currentDialogData->talker_name)))
        if (const Sprite* picture = MNRes::Instance().GetSpriteCharacterProfileData(*who); picture && imgPhoneCharacter)
          imgPhoneCharacter->SetSprite(*picture);
      if (txtName) txtName->SetText(std::string(Txt(currentDialogData->nickname)));
    }
  } else {
    Audio::PlaySound("dl_recieve_massage");
    if (txtMessageName && currentDialogData) txtMessageName->SetText(std::string(Txt(currentDialogData->nickname)));
    panel = pnMessageBg.Get();
    isMessage = true;
  }
  if (pnNarration) pnNarration->SetActive(false);
  if (!panel) return;
  panel->SetActive(true);
  // HidePhone slides away whatever panel is remembered here.
  rect = panel->Get<RectTransform>();
  SetAnchored(*panel, {Anchored(*panel).x, kPanelHiddenY});
  Tweens::MoveAnchoredY(*panel, 0, kPanelSlideSeconds).Ease(Ease::InQuart);
}

void PopupDialog::ClickOkTween() {
  // Only the ringing stops: a phone answered while it still comes up goes on to its place.
  phoneShake.Kill();
  // The shaking may stop at a tilt, so the panel is set upright.
  if (pnPhoneBg) pnPhoneBg->SetLocalRotation(0);
  if (pnBtn) pnBtn->SetActive(false);
  if (pnCall) pnCall->SetActive(true);
  if (txtName) {
    Tweens::Scale(txtName->GetNode(), 1.2f, 0.3f);
    Tweens::MoveAnchoredY(txtName->GetNode(), 120, 0.3f);
  }
  if (trIconBg) {
    Tweens::Scale(*trIconBg, 0.9f, 0.3f);
    Tweens::MoveAnchoredY(*trIconBg, 280, 0.3f);
  }
}

void PopupDialog::OnClickOk() {
  // The buttons answer a ringing phone only: not while it slides away or the excuses play. A call without excuses
  // still rings after its first line, when the story no longer waits on it.
  const bool isRinging = pnBtn && pnBtn->IsActiveInHierarchy();
  if (!isRinging || isPhoneSliding || isPhoneClose) return;
  AnswerPhone();
}

void PopupDialog::AnswerPhone() {
  Audio::StopSound("dl_phone_ring");
  isPhone = false;
  isPhoneClose = false;
  ClickOkTween();
}

// Declines the call: the next group of excuses goes into the dialogue right after the current
// line, and the phone slides away. With no excuses left the button does nothing.
void PopupDialog::OnClickClose() {
  if (!isPhone || isPhoneSliding || listPhoneCloseDesc.empty()) return;
  closeTalkCnt = 0;
  const int group = listPhoneCloseDesc.front().close_phone_desc;
  std::vector<SpecDialogData> lines;
  for (const SpecDialogData& line : listPhoneCloseDesc)
    if (line.close_phone_desc == group) lines.push_back(line);
  // IsCheckPhone counts up to this to know when the excuses have all been told.
  closdDialogCnt = static_cast<int>(lines.size());
  // With currentSequence 4 the excuses start at index 5; the limit covers a call that is the last
  // line.
  const size_t at = std::min(listDialogData.size(), static_cast<size_t>(currentSequence) + 1);
  listDialogData.insert(listDialogData.begin() + static_cast<long>(at), lines.begin(), lines.end());
  // Takes as many rows off the front as were copied, so the rows of a group have to stand
  // together. For groups 1, 1, 2, two rows go and group 2 is left for the next refusal.
  listPhoneCloseDesc.erase(listPhoneCloseDesc.begin(),
                           listPhoneCloseDesc.begin() + std::min(lines.size(), listPhoneCloseDesc.size()));
  HideClosePhone();
}

void PopupDialog::HideClosePhone() {
  if (!pnPhoneBg) return;
  const Ref<PopupDialog> self = this;
  Node& panel = *pnPhoneBg;
  // Both buttons ignore taps until the sequence ends, one second later.
  isPhoneSliding = true;
  Tweens::Sequence(panel)
      .Append(Tweens::MoveAnchoredY(panel, kPanelHiddenY, kPanelSlideSeconds).Ease(Ease::InQuart))
      .Append(Tweens::MoveAnchoredY(panel, 0, kPanelSlideSeconds).Ease(Ease::InQuart))
      .OnComplete([self] {
        if (!self) return;
        // The flags must be set before SkipDialog moves the story on, so that the excuses run as a
        // declined call and not as a ringing one.
        self->isPhoneSliding = false;
        self->isPhone = false;
        self->isPhoneClose = true;
        self->isSkipDialog = false;
        self->SkipDialog();
      });
}

// False means that the phone still rings and has excuses left, so the line waits on a button.
// Otherwise the story may go on, and a declined call counts its excuses here.
bool PopupDialog::IsCheckPhone() {
  if (isPhone && !listPhoneCloseDesc.empty()) {
    if (closeTalkCnt == closdDialogCnt) {
      closeTalkCnt = 0;
      closdDialogCnt = 0;
      ClearImg();
    }
    return false;
  }
  if (isPhone) {
    isPhone = false;
    isPhoneClose = false;
    return true;
  }
  // Sets the phone ringing again with the last excuse. For two excuses the first call counts to 1;
  // the second finds 2 == 1 + 1, sets isPhone and counts to 2; the third, if more excuses remain,
  // finds the counts equal, clears the stage and returns false.
  if (isPhoneClose && closdDialogCnt == closeTalkCnt + 1) {
    isPhone = true;
    isPhoneClose = false;
  }
  ++closeTalkCnt;
  return true;
}

// Slides the open panel away and then runs endAction; if the dialogue is gone by the end of the
// slide, endAction is not run.
void PopupDialog::HidePhone(Action endAction) {
  if (objShowTab) objShowTab->SetActive(false);
  Audio::StopSound("dl_phone_ring");
  Node* panel = rect ? &rect->GetNode() : nullptr;
  if (!panel || !panel->IsActiveInHierarchy()) {
    // No screen is up: nothing slides, and whoever waits on the slide goes on.
    if (pnMessageBg) pnMessageBg->SetActive(false);
    if (pnPhoneBg) pnPhoneBg->SetActive(false);
    if (endAction) endAction();
    return;
  }
  const Ref<PopupDialog> self = this;
  // A phone standing above the cast leaves by the top, over no one's face.
  const float hiddenY = panel == pnPhoneBg.Get() && isPhoneAside ? -kPanelHiddenY : kPanelHiddenY;
  Tweens::MoveAnchoredY(*panel, hiddenY, kPanelSlideSeconds).OnComplete([self, endAction] {
    if (!self) return;
    if (self->pnMessageBg) self->pnMessageBg->SetActive(false);
    if (self->pnPhoneBg) self->pnPhoneBg->SetActive(false);
    if (endAction) endAction();
  });
}

// The messenger.

void PopupDialog::RunMessage() {
  if (!currentDialogData) return;
  const SpecDialogData line = *currentDialogData;
  if (line.posType() == DialogCharPos::Left || Txt(line.text).find("messageEnd") != std::string_view::npos) {
    CreateMessage(line);
    return;
  }
  if (isInitMessage) {
    SetAnimationDesc(Txt(line.text), false);
  }
  Run(SetAnimationDescEnd(Txt(line.text)), messageDialogueText, {}, 0.5f, 0);
}

void PopupDialog::OnClickMessage() {
  if (!isMessageSend) return;
  if (sendEffect) sendEffect->SetActive(false);
  // Cleared at the first tap, so a second one does not send the same line again.
  isMessageSend = false;
  CreateMessageDialog();
}

void PopupDialog::CreateMessageDialog() {
  const Ref<PopupDialog> self = this;
  // Copied into the callback, as the dialogue may move on while the button's 0.2 s punch plays.
  const std::optional<SpecDialogData> line = currentDialogData;
  auto send = [self, line] {
    if (!self || !line || !self->GetNode().IsActiveInHierarchy()) return;
    self->CreateMessage(*line);
    if (self->messageDialogueText) self->messageDialogueText->SetText({});
  };
  if (!btnSend) {
    send();
    return;
  }
  PunchStyle style;
  Tweens::PunchScale(*btnSend, Vec3(-0.3f), 0.2f, style).OnComplete(send);
}

void PopupDialog::CreateMessage(const SpecDialogData& line) {
  const bool isIncoming = line.posType() == DialogCharPos::Left;
  // The end mark is not a message: it makes no bubble and only goes on to the routine that follows
  // each message.
  if (Txt(line.text).find("messageEnd") != std::string_view::npos) {
    SetAnimationDesc(Txt(line.text), false);
    if (isIncoming) SkipMotionEffect();
    StartRoutine(ActiveSelectItemCorutine(true));
    return;
  }
  if (isIncoming) {
    SetAnimationDesc(Txt(line.text), false);
    SkipMotionEffect();
  }
  // Index 0 is the incoming bubble and 1 the player's own, in the order Compose fills them.
  const Template& bubbleOf = messageInsObj[isIncoming ? 0 : 1];
  if (bubbleOf && trMessageParent) {
    Node& bubble = bubbleOf.Instantiate(trMessageParent.Get());
    bubble.SetLocalScale(1);
    // The line types its dots first when it comes in, and shows its talker's picture.
    if (DialogMessageText* message = bubble.Get<DialogMessageText>()) {
      message->isImage = isImage;
      // The chat's own lines read in the face of the field and the answers under them.
      if (message->txtDesc) {
        TextStyle style = message->txtDesc->Style();
        style.face = DialogFace();
        message->SetFont(style);
      }
      message->SetText(SetAnimationDescEnd(Txt(line.text)));
      message->Init(line, false);
      if (isImage)
        if (const Sprite* sprite = MNRes::Instance().GetBgSprite(Txt(line.background))) message->SetImage(*sprite);
    }
    listMessage.push_back(&bubble);
  }
  StartRoutine(ActiveSelectItemCorutine(true));
  // The picture belongs to one message; the next is plain text unless the flag is set again.
  isImage = false;
  if (scrollView) scrollView->SetNormalizedPosition(Axis::Vertical, 0);
}

// Moves the chat on by itself after a pause, unless the dialogue is being skipped.
Routine PopupDialog::NextMessageDialogCorutine() {
  // A frame's wait lets the new bubble be laid out, so the scroll position is set against the full
  // height of the list.
  co_await NextFrame();
  if (scrollView) scrollView->SetNormalizedPosition(Axis::Vertical, 0);
  if (isSkipDialog || !currentDialogData) co_return;
  const SpecDialogData line = *currentDialogData;
  // The end mark is tested first, so it waits 0.5 s on either side; then the player's lines wait 1
  // s and the others 1.3 s.
  const float wait = Txt(line.text).find("messageEnd") != std::string_view::npos ? kMessageEndSeconds
                     : line.posType() == DialogCharPos::Right                    ? kSentSeconds
                                                                                 : kIncomingSeconds;
  const int serial = lineSerial;
  co_await Seconds(wait);
  // If the line changed during the pause, whoever changed it has already moved the story on, and
  // going on here would pass over a message.
  if (serial != lineSerial) co_return;
  NextMessageDialog();
}
