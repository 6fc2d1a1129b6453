#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Ferrow/data/spec/SpecDialogRows.h"
#include "Larchway.Module.Template/popup/Popup.h"
#include "Platform/animation/Tween.h"
#include "Platform/core/Event.h"
#include "Platform/core/Routine.h"
#include "Platform/core/Task.h"
#include "Platform/render/TextStyle.h"
#include "Platform/scene/Node.h"
#include "Platform/scene/Template.h"
#include "Platform/ui/kit/Widget.h"

namespace Platform {
class Image;
class Label;
class RectTransform;
class Skeleton;
class ScrollView;
}  // namespace Platform

/// Which side a character on the dialogue stage stands on.
DESCRIBED_ENUM(DialogShowPosType, None = 0, Left = 1, Right = 2)

/// The story dialogue player: one dialogue of the design data, typed out a line at a time over the room, with the
/// commands written in braces inside the lines (a prop's build, a phone call, a messenger chat, pictures, a new
/// background, the cast leaving), choices, a tap or automatic advance in three speeds, and a skip. The caller hears
/// once when it is over.
///
/// The lines it plays are its own copies, so what it writes into them (the language text, a message without its
/// commands) never reaches the design rows that the next dialogue reads.
///
/// This file's source holds the line flow; `_Stage.cpp` the stage the lines drive: the characters, the speech bubbles,
/// the narration, the background and the inserted picture, the phone and the messenger.
class PopupDialog : public Popup {
public:
  /// A character on the stage.
  struct StageCharacter {
    Ref<Node> node;
    Ref<Skeleton> skeleton;
    std::string name;
    int slotIdx = 0;
    DialogShowPosType type = DialogShowPosType::None;
  };

  /// The phone's height, and where its middle stands above the stage's middle while it waits for an answer.
  static constexpr float kPhoneHeight = 780;
  static constexpr float kPhoneHeldY = 130;

  PopupDialog();

  Kit::Widget Compose();
  /// Puts the phone above the cast's heads while anyone stands on the stage, so that the speaker's face and mood
  /// show through a call, and back in the middle, at full size, while the stage is empty.
  void FitPhoneToStage();

  void Init(int idx, Action onEnd = {}, int endIdx = 0, bool isAlbumStory = false, bool isInit = false,
            bool isPre = false, bool isTest = false, int testEpi = 0, bool isInteraction = false,
            int currentEpisode = 0, bool isReward = false, bool isTutorial = false);
  void NextDialog();
  /// Ends the dialogue once: its callback runs once however many ways reach the end.
  void EndDialog();

  // Controls.

  void OnClickAuto();
  void OnClickSkip();
  void OnPressSkipButton();
  void OnSubPopupCloseEvent();
  void OnClickSeletIdx(int id);
  /// The choice button in that place, which chooses the option shown on it.
  void OnClickChoice(int slot);
  void OnClickMessageChoice(int slot);
  void OnClickOk();
  void OnClickClose();
  void OnClickMessage();
  /// Sets every text of the dialogue in the face of the device's language.
  void ChangeFont();
  /// The face of the device's language.
  FontFace DialogFace() const;

  void OnPopupOpen() override;
  void OnPopupClose() override;
  void OnClickBackKey() override {}
  void OnClickBackBlock() override {}

  // The stage.

  Task<void> SetSpeechBubble();
  Task<void> SearchShowCharacter();
  void SetNarration();
  void InitSpineCharacter(bool isDisappear);
  void ClearImg();
  void EndTweenBlackBg();
  void ChangdBg(const std::string& name);
  void ShowChangeImage(const std::string& name);
  void HideChangeImage();
  void ShowPhone(const std::string& type);
  void HidePhone(Action endAction);
  bool IsCheckPhone();
  void RunMessage();
  void CreateMessageDialog();
  Routine NextMessageDialogCorutine();

  /// The visible characters of a rich text, tags not counted.
  static int VisibleLength(std::string_view text);
  /// The first `count` visible characters with every tag of the text kept.
  static std::string VisiblePrefix(std::string_view text, int count);
  /// The line's text without its commands, tags kept. A brace with no closing one stays as text.
  static std::string SetAnimationDescEnd(std::string_view text);
  /// The text without its rich-text tags, each cut from a "<" to the first ">" after it.
  static std::string CntTest(std::string_view text);

  // State.

  int idx = 0;
  int currentEpisode = 0;
  std::vector<SpecDialogData> listDialogData;
  std::vector<SpecDialogData> listPhoneCloseDesc;
  int currentSequence = 0;
  std::optional<SpecDialogData> currentDialogData;
  int charIdx = 0;
  int maxTxtDescCnt = 0;
  std::vector<int> animStartValue;
  std::vector<std::string> animStartName;
  Action onCompleteDesc;
  Action onEndDialog;
  bool isSkipDialog = false;
  bool isShowPopup = false;
  bool isDialogProbInstall = false;
  bool isEndDialog = false;
  bool isAlbumStory = false;
  bool isInteration = false;
  bool isPreDialog = false;
  bool isInit = false;
  bool isReward = false;
  bool isTutorial = false;
  bool isAuto = false;
  bool isTest = false;
  bool isMessage = false;
  bool isMessageEnd = false;
  bool isMessageSend = false;
  bool isInitMessage = false;
  bool isImage = false;
  bool isPhone = false;
  bool isPhoneClose = false;
  bool isPhoneSliding = false;
  bool isPhoneAside = false;
  int closdDialogCnt = 0;
  int closeTalkCnt = 0;
  float dialogTimer = 0;
  float skipTimer = 0;
  RoutineHandle runningCoroutine;
  std::vector<StageCharacter> listCharacter;
  std::vector<Ref<Node>> listMessage;
  Ref<RectTransform> rect;

  // Scene parts, bound by the layout. Per side: Left 0, Right 1.

  std::array<Ref<Label>, 2> dialogueText;
  std::array<Ref<Label>, 2> charNameText;
  std::array<Ref<Image>, 2> charImgColor;
  std::array<Ref<Node>, 2> pnSpeech;
  std::array<Ref<Image>, 2> imgSpeechBg;
  std::array<Ref<Image>, 2> imgSpeechBgTail;
  /// Bubble body and tail sprites per shape: Basic, Emphasis, Bubble.
  std::array<std::string, 3> sprSb;
  std::array<std::string, 3> sprSbTail;
  /// Anchors per side: 0 alone, 1 and 2 shared.
  std::array<Ref<Node>, 3> trLeftCharacter;
  std::array<Ref<Node>, 3> trRightCharacter;
  Ref<Node> blackPnBg;
  Ref<Node> pnNarration;
  Ref<Label> txtNarration;
  Ref<Image> imgBg;
  Ref<Image> imgInsert;
  Ref<Node> pnSelect;
  std::vector<Ref<Node>> btnSelect;
  std::vector<Ref<Label>> txtSelectDesc;
  Ref<Node> textTouchToSkip;
  Ref<Node> objShowTab;
  Ref<Label> localAuto;
  Ref<Label> localAutoTwice;
  Ref<Node> pnPhoneBg;
  /// The phone's place on the stage: in the middle while it waits for an answer, above the cast while they speak.
  Ref<Node> phoneSlot;
  Ref<Image> imgPhoneCharacter;
  Ref<Label> txtName;
  Ref<Node> trIconBg;
  Ref<Node> pnBtn;
  Ref<Node> pnCall;
  Ref<Node> pnMessageBg;
  Ref<Label> txtMessageName;
  Ref<Label> messageDialogueText;
  Ref<Node> btnSend;
  Ref<Node> sendEffect;
  std::array<Template, 2> messageInsObj;
  Ref<Node> trMessageParent;
  Ref<ScrollView> scrollView;
  Ref<Node> pnSelectPhone;
  std::vector<Ref<Node>> messageBtnSelect;
  std::vector<Ref<Label>> messageTxtSelectDesc;
  /// The dialogue's faces by the device's language: Korean, any other, Japanese.
  std::array<FontFace, 3> fontAsset{FontFace::NanumSquareRound, FontFace::Quicksand, FontFace::NanumGothic};
  /// The further labels that take the dialogue's face: the name tags, the caller's and the chat's names, the auto
  /// button and the touch-to-skip hint.
  std::vector<Ref<Label>> dialogFont;
  /// The options on the choice buttons, in the buttons' order.
  std::vector<int> choiceIds;
  /// The character template of the stage.
  Template skeletonInsGraphic;

protected:
  void Update() override;

private:
  // The line flow.
  void LangText(SpecDialogData& line) const;
  void SetShowTab();
  Routine ShowTabCorutine();
  void SettingAuto();
  void RunDialog();
  void Run(std::string text, Ref<Label> label, Action onComplete, float startDelay, float endDelay);
  /// `isEffect` is passed on by every caller as false; the typing has no other look.
  Routine DialogueTextCoroutine(std::string textToType, Ref<Label> textLabel, Action onCompelete, float startDelay,
                                float endDelay, bool isEffect = false);
  /// Collects the line's commands with their places. With `isMessage` they are only cut out.
  void SetAnimationDesc(std::string_view textDesc, bool isMessage);
  Routine PlayAnimation(int position);
  void SkipMotionEffect();
  void SetMotionEffect(const std::string& name);
  void SkipDialog();
  void NextMessageDialog();
  Routine ActiveSelectItemCorutine(bool isMessageMode);
  std::vector<SpecDialogData> Options(int questionId) const;
  std::vector<SpecDialogData> Answers(int optionId) const;
  Ref<Label> SideLabel() const;
  bool IsMessageLine(const SpecDialogData& line) const;
  void CloseMessenger();
  void StartLine();

  // The stage.
  void ClearCharacter(const std::vector<std::string>& names, bool isLeft, bool isAlone);
  Task<bool> SearchCharacter(int slot, std::string name, Ref<Node> anchor, bool isLeft, std::vector<std::string> anim);
  Task<void> CreateSpineCharacter(Ref<Node> anchor, int slot, std::vector<std::string> characters, bool isLeft,
                                  std::vector<std::string> anim);
  void ShowCharacterSpinSpeeker(StageCharacter& character, bool isLit);
  void SlideOut(StageCharacter character);
  void InitClick();
  /// The call is answered: the ring stops and the phone shows the call under way.
  void AnswerPhone();
  void ClickOkTween();
  void HideClosePhone();
  void CreateMessage(const SpecDialogData& line);

  /// Increments with each line, so that a stage task of an earlier line does not act on a later one.
  int lineSerial = 0;
  Ref<Node> insertParent;
  /// The ringing phone's shake, which an answer stops.
  Tween phoneShake;
};

/// A confirmation that holds two callbacks: leaving, and closing.
class PopupDialogSkip : public Popup {
public:
  void Init(Action onAction, Action onClosePopup);
  void OnClickLeavePopup();
  void OnPopupOpen() override;
  void OnPopupClose() override;

  Action OnLeaveAction;
  Action OnCloseAction;
};
