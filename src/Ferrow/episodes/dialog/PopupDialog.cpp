#include "Ferrow/episodes/dialog/PopupDialog.h"

#include "Platform/scene/ComponentRegistry.h"

#include <algorithm>
#include <charconv>

#include <fmt/format.h>

#include "Ferrow/data/options/OptionDataManager.h"
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/data/spec/SpecDataManager.h"
#include "Ferrow/data/startup/AddressableLoader.h"
#include "Ferrow/episodes/EpisodeJobManager.h"
#include "Ferrow/episodes/room/BaseSpineManager.h"
#include "Ferrow/lobby/UIManagerLobby.h"
#include "Ferrow/services/analytics/AppEventManager.h"
#include "Larchway.Module.Template/scene/SceneControlManager.h"
#include "Platform/animation/Tweens.h"
#include "Platform/audio/Audio.h"
#include "Platform/core/Localization.h"
#include "Platform/core/Log.h"
#include "Platform/core/Text.h"
#include "Platform/core/Time.h"
#include "Platform/device/DeviceInfo.h"
#include "Platform/device/Input.h"
#include "Platform/storage/Preferences.h"
#include "Platform/ui/Image.h"
#include "Platform/ui/Label.h"
#include "Platform/ui/RectTransform.h"

REGISTER_COMPONENT(PopupDialog);
REGISTER_COMPONENT(PopupDialogSkip);

namespace {

constexpr float kLineStartDelaySeconds = 0.3f;
constexpr float kLetterSeconds = 0.01f;
constexpr float kFastLetterSeconds = 0.0001f;
constexpr float kShortLineAutoSeconds = 1.0f;
constexpr float kLongLineAutoSeconds = 0.3f;
constexpr int kShortLineLetters = 5;
constexpr float kChoiceAutoSeconds = 1.0f;
constexpr float kChoiceDelaySeconds = 0.5f;
constexpr float kMessengerChoiceWaitSeconds = 1.0f;
constexpr float kChoiceStaggerSeconds = 0.05f;
constexpr float kTapHintDelaySeconds = 0.7f;
/// The lobby canvas's height for which the background is drawn.

bool IsTestScene() { return SceneControlManager::IsCurrent(E_SCENE::TestScene); }

/// A design text, empty when the row leaves it out.
std::string_view Txt(const SpecText& text) { return text ? std::string_view(*text) : std::string_view(); }

/// Length of one UTF-8 character from its first byte.
size_t CharBytes(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead >> 5) == 0x6) return 2;
  if ((lead >> 4) == 0xE) return 3;
  if ((lead >> 3) == 0x1E) return 4;
  return 1;
}

}  // namespace

PopupDialog::PopupDialog() {
  popupName = "PopupDialog";
  canBackButtonClose = false;
  useBackBlockClose = false;
  colorBackBlock = Color{0, 0, 0, 0};
}

void PopupDialog::OnPopupOpen() { AppEventManager::OnPopupOpenCheck(); }

// Rich text.

int PopupDialog::VisibleLength(std::string_view text) {
  int count = 0;
  for (size_t i = 0; i < text.size();) {
    if (text[i] == '<') {
      const size_t close = text.find('>', i);
      if (close != std::string_view::npos) {
        i = close + 1;
        continue;
      }
    }
    i += CharBytes(static_cast<unsigned char>(text[i]));
    ++count;
  }
  return count;
}

std::string PopupDialog::VisiblePrefix(std::string_view text, int count) {
  std::string out;
  int shown = 0;
  for (size_t i = 0; i < text.size();) {
    if (text[i] == '<') {
      const size_t close = text.find('>', i);
      if (close != std::string_view::npos) {
        // Every tag stays, so the cut text opens and closes what the whole does.
        out.append(text.substr(i, close + 1 - i));
        i = close + 1;
        continue;
      }
    }
    const size_t bytes = CharBytes(static_cast<unsigned char>(text[i]));
    if (shown < count) out.append(text.substr(i, bytes));
    ++shown;
    i += bytes;
  }
  return out;
}

std::string PopupDialog::SetAnimationDescEnd(std::string_view text) {
  std::string out;
  size_t at = 0;
  while (at < text.size()) {
    const size_t open = text.find('{', at);
    const size_t close = open == std::string_view::npos ? open : text.find('}', open);
    if (open == std::string_view::npos || close == std::string_view::npos) {
      out.append(text.substr(at));
      break;
    }
    out.append(text.substr(at, open - at));
    at = close + 1;
  }
  return out;
}

std::string PopupDialog::CntTest(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size();) {
    if (text[i] == '<') {
      const size_t close = text.find('>', i);
      if (close != std::string_view::npos) {
        i = close + 1;
        continue;
      }
    }
    out.push_back(text[i]);
    ++i;
  }
  return out;
}

void PopupDialog::SetAnimationDesc(std::string_view textDesc, bool isMessageMode) {
  // Tags are cut first, so a command's place counts visible characters only.
  std::string working = CntTest(textDesc);
  for (;;) {
    const size_t open = working.find('{');
    if (open == std::string::npos) break;
    // A brace that is never closed is text, not a command.
    const size_t close = working.find('}', open);
    if (close == std::string::npos) break;
    const std::string command = working.substr(open, close + 1 - open);
    const std::string name = command.substr(1, command.size() - 2);
    const int position = VisibleLength(std::string_view(working).substr(0, open));
    for (size_t found = working.find(command); found != std::string::npos; found = working.find(command))
      working.erase(found, command.size());
    if (!isMessageMode) {
      animStartValue.push_back(position);
      animStartName.push_back(name);
    }
  }
}

// Opening.

void PopupDialog::Init(int idxValue, Action onEnd, int endIdx, bool isAlbumStoryValue, bool isInitValue, bool isPre,
                       bool isTestValue, int testEpi, bool isInteraction, int currentEpisodeValue, bool isRewardValue,
                       bool isTutorialValue) {
  idx = idxValue;
  ChangeFont();
  SettingAuto();
  isTutorial = isTutorialValue;
  isReward = isRewardValue;
  isDialogProbInstall = false;
  isSkipDialog = false;
  isMessageSend = false;
  isMessageEnd = false;
  isShowPopup = false;
  dialogTimer = 0;
  skipTimer = 0;
  runningCoroutine.Stop();
  runningCoroutine = {};
  if (objShowTab) objShowTab->SetActive(false);
  isPhone = false;
  isPhoneClose = false;
  isPhoneSliding = false;
  isMessage = false;
  isInitMessage = false;
  isImage = false;
  closdDialogCnt = 0;
  closeTalkCnt = 0;
  if (pnMessageBg) pnMessageBg->SetActive(false);
  if (pnPhoneBg) pnPhoneBg->SetActive(false);
  if (pnNarration) pnNarration->SetActive(false);
  if (blackPnBg) blackPnBg->SetActive(false);
  maxTxtDescCnt = 0;
  charIdx = 0;
  listDialogData.clear();
  listPhoneCloseDesc.clear();
  animStartValue.clear();
  animStartName.clear();
  isInit = isInitValue;
  currentEpisode = currentEpisodeValue != 0 ? currentEpisodeValue : PlayerDataManager::CurrentEpisode();
  if (imgBg) {
    if (isAlbumStoryValue || isInit) {
      imgBg->SetSprite(Sprite());
      imgBg->color = Color{0, 0, 0, 1};
    } else {
      imgBg->color.a = 0;
    }
  }
  isPreDialog = isPre;
  isAlbumStory = isAlbumStoryValue;
  isInteration = isInteraction;
  isTest = isTestValue;
  onEndDialog = std::move(onEnd);
  isEndDialog = false;
  if (pnSelect) pnSelect->SetActive(false);
  if (pnSelectPhone) pnSelectPhone->SetActive(false);
  InitSpineCharacter(true);
  if (textTouchToSkip) textTouchToSkip->SetActive(true);

  const SpecDataManager& spec = SpecDataManager::Instance();
  std::vector<SpecDialogData> candidates;
  if (isTest) {
    candidates = spec.GetDialogSpecList(testEpi, idx);
  } else if (isAlbumStory) {
    candidates = spec.GetAlbumStorySpecList(currentEpisode, idx);
  } else if (isInteration) {
    candidates = spec.GetInterationSpecList(currentEpisode, idx);
  } else {
    candidates = spec.GetDialogSpecList(currentEpisode, idx);
  }
  if (!isPre) {
    for (const SpecDialogData& line : candidates) {
      if (line.close_phone_desc != 0) {
        listPhoneCloseDesc.push_back(line);
      } else if (isTest || line.pre_prob_id == -100) {
        listDialogData.push_back(line);
      }
    }
    if (endIdx == 100 && !IsTestScene()) {
      const EpisodeJobManager* jobs = EpisodeJobManager::Find();
      if (const std::optional<SpecDialogData> end = jobs ? jobs->GetBuildProbDialog(100) : std::nullopt)
        for (const SpecDialogData& line : spec.GetDialogSpecList(currentEpisode, end->step))
          listDialogData.push_back(line);
    }
  } else {
    for (const SpecDialogData& line : candidates)
      if (line.pre_prob_id != -100) listDialogData.push_back(line);
  }

  if (UIManagerLobby* lobby = UIManagerLobby::Find(); lobby && !IsTestScene())
    lobby->SetTweenUi({}, 0, false, std::nullopt, 0, 0, false);
  if (listDialogData.empty()) {
    // A dialogue without lines would hold the screen for ever: it ends as it opens.
    Log::Warning("Dialogue {} of episode {} has no lines", idx, currentEpisode);
    EndDialog();
    return;
  }
  currentSequence = 0;
  currentDialogData = listDialogData[0];
  SetShowTab();
  LangText(*currentDialogData);
  listDialogData[0] = *currentDialogData;
  if (const Ref<Label> label = SideLabel()) label->SetText({});
  if (IsMessageLine(*currentDialogData)) {
    const std::string text(Txt(currentDialogData->text));
    currentDialogData->text = SetAnimationDescEnd(text);
    listDialogData[0].text = currentDialogData->text;
    SetAnimationDesc(text, false);
    // The first line's commands fire at once, so the messenger is open before its first message.
    const std::vector<std::string> names = animStartName;
    animStartName.clear();
    animStartValue.clear();
    for (const std::string& name : names) SetMotionEffect(name);
    isMessage = true;
  }
  RunDialog();
  if (!IsMessageLine(*currentDialogData) && currentDialogData->dialogType() != DialogType::Narration) SetSpeechBubble();
  if (UIManagerLobby* lobby = UIManagerLobby::Find()) lobby->SetEventSystem(true);
}

void PopupDialog::LangText(SpecDialogData& line) const {
  if (line.key == 0) return;
  const SpecDataManager& spec = SpecDataManager::Instance();
  line.text = isInteration ? spec.GetLangInterValue(line.key) : spec.GetLangValue(line.key);
}

bool PopupDialog::IsMessageLine(const SpecDialogData& line) const { return line.dialogType() == DialogType::Message; }

Ref<Label> PopupDialog::SideLabel() const {
  if (!currentDialogData) return {};
  return dialogueText[currentDialogData->posType() == DialogCharPos::Right ? 1 : 0];
}

void PopupDialog::SetShowTab() {
  if (!objShowTab || !currentDialogData) return;
  const SpecDialogData& line = *currentDialogData;
  const bool keeps = line.group_id == 1 && ((line.step == 1 && line.key == 8) || (line.step == 2 && line.key == 10));
  if (!keeps) objShowTab->SetActive(false);
}

Routine PopupDialog::ShowTabCorutine() {
  co_await Seconds(kTapHintDelaySeconds);
  if (objShowTab) objShowTab->SetActive(true);
}

// Lines.

void PopupDialog::RunDialog() {
  dialogTimer = 0;
  if (!currentDialogData) return;
  SpecDialogData& line = *currentDialogData;
  const Ref<PopupDialog> self = this;
  Action advance = [self] {
    if (self) self->NextMessageDialog();
  };
  if (line.dialogType() == DialogType::Narration) {
    SetNarration();
    SetAnimationDesc(Txt(line.text), false);
    Run(SetAnimationDescEnd(Txt(line.text)), txtNarration, std::move(advance), kLineStartDelaySeconds, 0);
    return;
  }
  if (isMessage) {
    RunMessage();
    return;
  }
  SetAnimationDesc(Txt(line.text), false);
  Run(SetAnimationDescEnd(Txt(line.text)), SideLabel(), std::move(advance), kLineStartDelaySeconds, 0);
}

void PopupDialog::Run(std::string text, Ref<Label> label, Action onComplete, float startDelay, float endDelay) {
  isSkipDialog = true;
  if (!GetNode().IsActiveSelf()) {
    if (UIManagerLobby* lobby = UIManagerLobby::Find(); lobby && !IsTestScene())
      lobby->SetTweenUi({}, 0, false, std::nullopt, 0, 0, true);
    GetNode().SetActive(true);
  }
  onCompleteDesc = onComplete;
  runningCoroutine.Stop();
  runningCoroutine = StartRoutine(
      DialogueTextCoroutine(std::move(text), std::move(label), std::move(onComplete), startDelay, endDelay));
}

Routine PopupDialog::DialogueTextCoroutine(std::string textToType, Ref<Label> textLabel, Action onCompelete,
                                           float startDelay, float endDelay, bool /*isEffect*/) {
  maxTxtDescCnt = VisibleLength(textToType);
  charIdx = 0;
  if (maxTxtDescCnt == 0) StartRoutine(PlayAnimation(0));
  co_await Seconds(startDelay);
  isSkipDialog = false;
  charIdx = 0;
  const int serial = lineSerial;
  while (charIdx < maxTxtDescCnt) {
    StartRoutine(PlayAnimation(charIdx));
    charIdx = std::min(charIdx + 1, maxTxtDescCnt);
    if (textLabel) textLabel->SetText(VisiblePrefix(textToType, charIdx));
    co_await Seconds(PlayerDataManager::state->dialogAutoStep == 2 ? kFastLetterSeconds : kLetterSeconds);
    if (serial != lineSerial) co_return;
  }
  SkipMotionEffect();
  StartRoutine(ActiveSelectItemCorutine(false));
  if (textLabel) textLabel->SetText(textToType);
  co_await Seconds(endDelay);
  if (isMessage) {
    if (sendEffect) sendEffect->SetActive(true);
    isMessageSend = true;
    if (onCompelete) onCompelete();
  }
}

Routine PopupDialog::PlayAnimation(int position) {
  const int serial = lineSerial;
  co_await EndOfFrame();
  if (serial != lineSerial) co_return;
  const size_t pending = animStartValue.size();
  for (size_t i = 0; i < pending && !animStartValue.empty(); ++i) {
    if (animStartValue.front() != position) break;
    const std::string name = animStartName.front();
    animStartValue.erase(animStartValue.begin());
    animStartName.erase(animStartName.begin());
    SetMotionEffect(name);
  }
}

void PopupDialog::SkipMotionEffect() {
  while (!animStartName.empty()) {
    const std::string name = animStartName.front();
    animStartValue.erase(animStartValue.begin());
    animStartName.erase(animStartName.begin());
    SetMotionEffect(name);
  }
}

void PopupDialog::SetMotionEffect(const std::string& name) {
  if (isEndDialog) return;
  if (name.find("prob") != std::string::npos) {
    const size_t underscore = name.find('_');
    int prob = 0;
    const char* begin = underscore == std::string::npos ? nullptr : name.data() + underscore + 1;
    const char* end = name.data() + name.size();
    if (!begin || std::from_chars(begin, end, prob).ec != std::errc()) {
      // A prop command without its number cannot build anything.
      Log::Warning("The dialogue command {{{}}} names no prop", name);
      return;
    }
    BaseSpineManager* room = BaseSpineManager::Instance();
    if (PlayerDataManager::state->isDialogSkip) {
      if (room) room->DialogSkipRemove(prob);
      return;
    }
    InitSpineCharacter(true);
    if (!room) return;
    isDialogProbInstall = true;
    room->StartRoutine(room->SetCharAnimation(prob, 0, false, false, false, 1));
    return;
  }
  if (name == "phone") {
    StartRoutine(ShowTabCorutine());
    ShowPhone("phone");
  } else if (name == "phoneOk") {
    // The line answers the call itself, whether or not the story still waits on the phone.
    AnswerPhone();
  } else if (name == "phoneEnd") {
    HidePhone({});
  } else if (name == "phoneExit") {
    const Ref<PopupDialog> self = this;
    HidePhone([self] {
      if (self) self->EndDialog();
    });
  } else if (name == "message") {
    ShowPhone("message");
  } else if (name == "messageEnd") {
    if (isMessage) {
      if (objShowTab) objShowTab->SetActive(true);
      isMessageEnd = true;
    } else {
      isInitMessage = false;
      HidePhone({});
      NextMessageDialog();
    }
  } else if (name == "image") {
    if (isMessage) {
      isImage = true;
    } else if (currentDialogData) {
      ShowChangeImage(std::string(Txt(currentDialogData->background)));
    }
  } else if (name == "imaEnd") {
    HideChangeImage();
  } else if (name == "bg") {
    if (currentDialogData) ChangdBg(std::string(Txt(currentDialogData->background)));
  } else if (name == "init") {
    InitSpineCharacter(false);
  }
}

// Input.

void PopupDialog::Update() {
  dialogTimer += Time::Delta();
  FitPhoneToStage();
  if (isDialogProbInstall || isEndDialog) return;
  if (isAuto && !isShowPopup) {
    if (charIdx < maxTxtDescCnt) {
      skipTimer = 0;
    } else {
      skipTimer += Time::Delta();
      const float wait = maxTxtDescCnt < kShortLineLetters ? kShortLineAutoSeconds : kLongLineAutoSeconds;
      if (skipTimer > wait && !isSkipDialog) {
        if (!isMessage && !isMessageEnd) {
          SkipDialog();
        } else if (isMessageEnd) {
          isInitMessage = false;
          HidePhone({});
          SkipDialog();
        }
        if (isMessageSend) OnClickMessage();
        skipTimer = 0;
      } else if (skipTimer > kChoiceAutoSeconds && isSkipDialog) {
        const bool isMessagePanel = pnSelectPhone && pnSelectPhone->IsActiveSelf();
        const bool isPanel = pnSelect && pnSelect->IsActiveSelf();
        std::vector<Ref<Node>>& buttons = isMessagePanel ? messageBtnSelect : btnSelect;
        if ((isPanel || isMessagePanel) && !buttons.empty() && buttons[0]) {
          const Ref<PopupDialog> self = this;
          const std::vector<SpecDialogData> options =
              currentDialogData ? Options(currentDialogData->id) : std::vector<SpecDialogData>{};
          // The player may answer while the button is punched; the pick then belongs to a closed question.
          const int serial = lineSerial;
          Tweens::PunchScale(*buttons[0], Vec3(-0.1f), 0.2f).OnComplete([self, options, serial] {
            if (!self || options.empty()) return;
            if (self->lineSerial != serial || !self->isSkipDialog || self->choiceIds.empty()) return;
            self->OnClickSeletIdx(options.front().id);
          });
        }
        skipTimer = 0;
      }
    }
  }
  if (isShowPopup || !Input::IsPointerDown()) return;
  if (isMessageEnd) {
    isInitMessage = false;
    HidePhone({});
    SkipDialog();
  } else if (!isMessage) {
    SkipDialog();
  }
}

void PopupDialog::SkipDialog() {
  if (isSkipDialog || !currentDialogData) return;
  AppEventManager::SendAppEventDialog_Pass(currentDialogData->prob_id, currentDialogData->id,
                                           std::string(Txt(currentDialogData->talker_name)),
                                           static_cast<int>(dialogTimer));
  if (isMessageEnd) {
    isMessageEnd = false;
    SkipMotionEffect();
    charIdx = maxTxtDescCnt;
    StartRoutine(NextMessageDialogCorutine());
  } else if (charIdx < maxTxtDescCnt) {
    SkipMotionEffect();
    charIdx = maxTxtDescCnt;
  } else if (onCompleteDesc) {
    const Action advance = onCompleteDesc;
    advance();
  }
}

void PopupDialog::NextMessageDialog() {
  if (isEndDialog) return;
  const bool hasNext = currentSequence + 1 < static_cast<int>(listDialogData.size());
  if (hasNext && !IsMessageLine(listDialogData[currentSequence + 1])) {
    isMessage = false;
    NextDialog();
  } else if (hasNext) {
    ClearImg();
    isInitMessage = true;
    isMessage = true;
    ++lineSerial;
    animStartName.clear();
    animStartValue.clear();
    ++currentSequence;
    currentDialogData = listDialogData[currentSequence];
    LangText(*currentDialogData);
    if (const Ref<Label> label = SideLabel()) label->SetText({});
    RunDialog();
  } else if (!isMessage) {
    NextDialog();
  } else {
    isMessage = false;
    CloseMessenger();
  }
}

void PopupDialog::CloseMessenger() {
  const Ref<PopupDialog> self = this;
  HidePhone([self] {
    if (self) self->EndDialog();
  });
}

void PopupDialog::NextDialog() {
  if (isEndDialog) return;
  SetShowTab();
  if (!IsCheckPhone()) return;
  animStartName.clear();
  animStartValue.clear();
  ++lineSerial;
  if (currentSequence + 1 >= static_cast<int>(listDialogData.size())) {
    EndDialog();
    return;
  }
  ++currentSequence;
  currentDialogData = listDialogData[currentSequence];
  LangText(*currentDialogData);
  if (const Ref<Label> label = SideLabel()) label->SetText({});
  StartLine();
}

void PopupDialog::StartLine() {
  RunDialog();
  if (currentDialogData && currentDialogData->dialogType() != DialogType::Narration && !isMessage) SetSpeechBubble();
}

// Choices.

std::vector<SpecDialogData> PopupDialog::Options(int questionId) const {
  const SpecDataManager& spec = SpecDataManager::Instance();
  if (isAlbumStory) return spec.GetAlbumStorySelectSpecList(currentEpisode, questionId);
  if (isInteration) return spec.GetInterationSelectSpecList(currentEpisode, questionId);
  return spec.GetDialogSelectSpecList(currentEpisode, questionId);
}

std::vector<SpecDialogData> PopupDialog::Answers(int optionId) const {
  const SpecDataManager& spec = SpecDataManager::Instance();
  if (isAlbumStory) return spec.GetAlbumStorySelectSpec(optionId);
  if (isInteration) return spec.GetInterationSelectSpec(optionId);
  return spec.GetDialogSelectSpec(optionId);
}

Routine PopupDialog::ActiveSelectItemCorutine(bool isMessageMode) {
  if (!currentDialogData) co_return;
  const SpecDialogData question = *currentDialogData;
  const std::vector<SpecDialogData> options = Options(question.id);
  if (isMessageMode) {
    if (options.empty()) {
      if (!isMessageEnd) StartRoutine(NextMessageDialogCorutine());
      co_return;
    }
    co_await Seconds(kMessengerChoiceWaitSeconds);
  } else if (options.empty()) {
    co_return;
  }
  if (UIManagerLobby* lobby = UIManagerLobby::Find()) lobby->SetEventSystem(true);
  isSkipDialog = true;
  co_await Seconds(kChoiceDelaySeconds);
  const Ref<Node> panel = isMessageMode ? pnSelectPhone : pnSelect;
  std::vector<Ref<Node>>& buttons = isMessageMode ? messageBtnSelect : btnSelect;
  std::vector<Ref<Label>>& labels = isMessageMode ? messageTxtSelectDesc : txtSelectDesc;
  if (!panel) co_return;
  panel->SetActive(true);
  Audio::PlaySound("dl_question_popup");
  for (const Ref<Node>& button : buttons)
    if (button) button->SetActive(false);
  for (size_t i = 0; i < options.size() && i < buttons.size(); ++i) {
    if (!buttons[i]) continue;
    SpecDialogData option = options[i];
    if (question.key != 0) LangText(option);
    buttons[i]->SetActive(true);
    if (choiceIds.size() <= i) choiceIds.resize(i + 1);
    choiceIds[i] = option.id;
    if (i < labels.size() && labels[i]) labels[i]->SetText(std::string(Txt(option.text)));
    if (auto* rectTransform = buttons[i]->Get<RectTransform>()) {
      rectTransform->SetAnchoredPosition({70, rectTransform->AnchoredPosition().y});
      Tweens::MoveAnchoredX(*buttons[i], 0, 0.5f).Ease(Ease::OutBack);
    }
    co_await Seconds(kChoiceStaggerSeconds);
  }
}

void PopupDialog::OnClickChoice(int slot) {
  if (slot >= 0 && slot < static_cast<int>(choiceIds.size())) OnClickSeletIdx(choiceIds[slot]);
}

void PopupDialog::OnClickMessageChoice(int slot) { OnClickChoice(slot); }

void PopupDialog::OnClickSeletIdx(int id) {
  if (isEndDialog || !currentDialogData) return;
  isSkipDialog = false;
  if (pnSelect) pnSelect->SetActive(false);
  if (pnSelectPhone) pnSelectPhone->SetActive(false);
  choiceIds.clear();
  const std::vector<SpecDialogData> answers = Answers(id);
  listDialogData.insert(listDialogData.begin() + currentSequence + 1, answers.begin(), answers.end());
  ++lineSerial;
  animStartName.clear();
  animStartValue.clear();
  if (currentSequence + 1 >= static_cast<int>(listDialogData.size())) {
    // The last line's option without an answer: nothing is left to play.
    EndDialog();
    return;
  }
  ++currentSequence;
  currentDialogData = listDialogData[currentSequence];
  LangText(*currentDialogData);
  if (IsMessageLine(*currentDialogData)) {
    for (const Ref<Node>& speech : pnSpeech)
      if (speech) speech->SetActive(false);
    if (blackPnBg) blackPnBg->SetActive(false);
    InitSpineCharacter(false);
    isMessage = true;
  }
  if (const Ref<Label> label = SideLabel()) label->SetText({});
  StartLine();
}

// Auto and skip.

void PopupDialog::OnClickAuto() {
  int& step = PlayerDataManager::state->dialogAutoStep;
  step = step >= 2 ? 0 : step + 1;
  Preferences::SetInt("DialogAuto", step);
  SettingAuto();
}

FontFace PopupDialog::DialogFace() const {
  const std::string& language = DeviceInfo::Current().language;
  return fontAsset[language == "ja" ? 2 : language == "ko" ? 0 : 1];
}

void PopupDialog::ChangeFont() {
  const FontFace face = DialogFace();
  auto apply = [face](const Ref<Label>& label) {
    if (!label) return;
    TextStyle style = label->Style();
    style.face = face;
    label->SetStyle(style);
  };
  for (const Ref<Label>& label : dialogueText) apply(label);
  for (const Ref<Label>& label : txtSelectDesc) apply(label);
  apply(txtNarration);
  apply(messageDialogueText);
  for (const Ref<Label>& label : messageTxtSelectDesc) apply(label);
  for (const Ref<Label>& label : dialogFont) apply(label);
}

void PopupDialog::SettingAuto() {
  const int step = PlayerDataManager::state->dialogAutoStep;
  const int speed = OptionDataManager::Default_Speed_Value();
  const std::string term = "Popup_Dialog_Button_Auto";
  auto show = [&](bool twice, std::string_view level) {
    if (localAuto) localAuto->GetNode().SetActive(!twice);
    if (localAutoTwice) localAutoTwice->GetNode().SetActive(twice);
    const Ref<Label>& label = twice ? localAutoTwice : localAuto;
    // The term takes the speed as its parameter "Level", shown as {0}.
    if (label) label->SetText(std::string(Text::Trim(Localization::Format(term, std::string(level)))));
  };
  if (step == 0) {
    show(false, "");
    isAuto = false;
    Time::SetScale(1);
  } else if (step == 1) {
    show(true, "X1");
    isAuto = true;
    Time::SetScale(1);
  } else if (step == 2) {
    show(true, fmt::format("X{}", speed));
    isAuto = true;
    Time::SetScale(static_cast<float>(speed));
  }
}

void PopupDialog::OnClickSkip() {
  if (isEndDialog || !currentDialogData) return;
  AppEventManager::SendAppEventDialog_Skip(currentDialogData->prob_id, currentDialogData->id,
                                           static_cast<int>(dialogTimer));
  if (isAlbumStory) {
    isShowPopup = true;
    return;
  }
  PlayerDataManager::state->isDialogSkip = true;
  const int episode = PlayerDataManager::CurrentEpisode();
  const bool onlyStartRow = std::ranges::count_if(PlayerDataManager::GetEpisodeListData(), [episode](const auto& row) {
                              return row && row->episode_id == episode;
                            }) == 1;
  if (onlyStartRow) {
    // At the very start of an area the props that the skipped lines would have built lose their mess at once.
    std::vector<SpecDialogData> all = SpecDataManager::Instance().GetDialogSelectSpecListAll(currentEpisode, idx);
    animStartName.clear();
    animStartValue.clear();
    // A line's commands may live in its language text, as the lines not yet shown still have only their key.
    for (size_t i = static_cast<size_t>(currentSequence); i < all.size(); ++i) {
      LangText(all[i]);
      if (Txt(all[i].text).find("prob_") != std::string_view::npos) SetAnimationDesc(Txt(all[i].text), false);
    }
    const std::vector<std::string> names = animStartName;
    animStartName.clear();
    animStartValue.clear();
    for (const std::string& name : names)
      if (name.find("prob") != std::string::npos) SetMotionEffect(name);
  }
  EndDialog();
}

void PopupDialog::OnPressSkipButton() {
  StopAllRoutines();
  Tweens::Kill(GetNode());
  if (textTouchToSkip) textTouchToSkip->SetActive(false);
}

void PopupDialog::OnSubPopupCloseEvent() { isShowPopup = false; }

// The end.

void PopupDialog::EndDialog() {
  // Several paths reach the end ({phoneExit} and a tap in its slide, a skip); only the first one counts.
  if (isEndDialog) return;
  animStartName.clear();
  animStartValue.clear();
  isEndDialog = true;
  HideChangeImage();
  UIManagerLobby* lobby = UIManagerLobby::Find();
  const Action onEnd = std::move(onEndDialog);
  onEndDialog = {};
  if (isPreDialog) {
    if (lobby) lobby->SetEventSystem(false);
    if (onEnd) onEnd();
  } else if (!IsTestScene() && !isTutorial) {
    if (lobby) {
      // The HUD comes back, and what follows the dialogue follows it.
      lobby->isEdnUi = false;
      lobby->EndTweenUi(onEnd, isReward);
    } else if (onEnd) {
      onEnd();
    }
  } else {
    if (onEnd) onEnd();
  }
  OnPopupClose();
}

void PopupDialog::OnPopupClose() {
  if (!isEndDialog) return;
  if (!isPreDialog) Time::SetScale(1);
  Audio::StopSound("dl_phone_ring");
  Popup::OnPopupClose();
  GetNode().SetActive(false);
  AddressableLoader::UnloadAllCharacterSkeletonDataAsset();
}

// The skip confirmation.

void PopupDialogSkip::Init(Action onAction, Action onClosePopup) {
  OnLeaveAction = std::move(onAction);
  OnCloseAction = std::move(onClosePopup);
}

void PopupDialogSkip::OnClickLeavePopup() {
  if (OnLeaveAction) OnLeaveAction();
  OnPopupClose();
}

void PopupDialogSkip::OnPopupOpen() { AppEventManager::OnPopupOpenCheck(); }

void PopupDialogSkip::OnPopupClose() {
  if (OnCloseAction) OnCloseAction();
  Popup::OnPopupClose();
}
