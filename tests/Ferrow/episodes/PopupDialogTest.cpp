#include <gtest/gtest.h>

#include "Ferrow/common/PopupCatalogue.h"
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/data/spec/SpecDataManager.h"
#include "Ferrow/episodes/dialog/PopupDialog.h"
#include "Ferrow/lobby/widgets/DialogMessageText.h"
#include "Larchway.Module.Template/popup/PopupManager.h"
#include "Larchway.Module.Template/resources/ResourceManager.h"
#include "Platform/animation/Skeleton.h"
#include "Platform/animation/Tweens.h"
#include "Platform/core/Task.h"
#include "Platform/core/Time.h"
#include "Platform/device/DeviceInfo.h"
#include "Platform/render/Fonts.h"
#include "Platform/scene/Node.h"
#include "Platform/storage/Preferences.h"
#include "Platform/ui/EventSystem.h"
#include "Platform/ui/Image.h"
#include "Platform/ui/Label.h"
#include "Platform/ui/RectTransform.h"
#include "support/platform/Driver.h"

using Tamblin::Larchway::ResourceManager;

namespace {

/// A line of episode 1 with its own text (no language key).
SpecDialogData Line(int id, int step, std::string text, std::string talker = "Ravelle", std::string pos = "Left") {
  SpecDialogData line;
  line.id = id;
  line.group_id = 1;
  line.step = step;
  line.text = std::move(text);
  line.talker_name = talker;
  line.show_charcter_name = talker;
  line.pos = std::move(pos);
  line.sb_type = "Basic";
  line.dialog_type = "Basic";
  line.cha_anim = "Basic";
  line.pre_prob_id = -100;
  return line;
}

SpecDialogData With(SpecDialogData line, auto change) {
  change(line);
  return line;
}

/// A player with the lines given as the story table, in the lobby-less scene a test starts in.
class DialogFixture : public ::testing::Test {
protected:
  void SetUp() override {
    driver.emplace(LoadPopupCatalogue);
    PlayerDataManager::LoadLocalData();
    // The title fetches the cast in the background before anyone talks.
    const Task<> fetch = ResourceManager::DownloadAllInBackgroundAsync({"Characters"});
    driver->WaitUntil([&] { return fetch.IsDone(); }, 5);
  }

  void UseLines(std::vector<SpecDialogData> lines) { SpecDataManager::Instance().specData.dialog = std::move(lines); }

  PopupDialog& Play(int step, int endIdx = 0) {
    PopupDialog& dialog = *PopupManager::Instance().Open<PopupDialog>(E_Popup::PopupDialog);
    dialog.Init(step, [this] { ++ends; }, endIdx);
    return dialog;
  }

  /// Taps once the line has begun to type, then waits for the typing to finish.
  void TapThrough(PopupDialog& dialog) {
    driver->WaitUntil([&] { return !dialog.isSkipDialog || dialog.isEndDialog; }, 5);
    driver->TapAt({360, 400});
    driver->Step(2);
  }

  /// Until the dialogue has closed and its phone or messenger has slid away: nothing it started can end it again.
  void WaitUntilOver(PopupDialog& dialog) {
    driver->WaitUntil(
        [&] {
          return !dialog.GetNode().IsActiveSelf() && !(dialog.rect && Tweens::IsTweening(dialog.rect->GetNode()));
        },
        5);
  }

  std::string Shown(const PopupDialog& dialog) const {
    const Ref<Label>& label = dialog.dialogueText[0];
    return label ? label->Text() : std::string();
  }

  std::optional<Driver> driver;
  int ends = 0;
};

TEST(PopupDialogText, TagsAreNotCountedAndCutLinesKeepEveryTag) {
  EXPECT_EQ(PopupDialog::VisibleLength("a<b>bc</b>"), 3);
  EXPECT_EQ(PopupDialog::VisiblePrefix("a<b>bc</b>d", 2), "a<b>b</b>");
  EXPECT_EQ(PopupDialog::VisibleLength("Tea – now"), 9);
  // An unclosed brace is text; a closed one is a command and goes.
  EXPECT_EQ(PopupDialog::SetAnimationDescEnd("Hi {phone}there {oops"), "Hi there {oops");
  EXPECT_EQ(PopupDialog::SetAnimationDescEnd("}odd{ order"), "}odd{ order");
  EXPECT_EQ(PopupDialog::CntTest("<color=#FF0000>red</color> <b"), "red <b");
}

TEST_F(DialogFixture, LinesTypeAdvanceByTapAndEndOnceAtTheLast) {
  UseLines({Line(1, 1, "Hello there."), Line(2, 1, "Second line.", "Pumble", "Right"), Line(3, 2, "Another step.")});
  PopupDialog& dialog = Play(1);
  ASSERT_EQ(dialog.listDialogData.size(), 2u);
  // A tap in the start delay does nothing; one while typing shows the whole line; the next advances.
  driver->TapAt({360, 400});
  driver->Step(2);
  EXPECT_EQ(dialog.currentSequence, 0);
  driver->WaitUntil([&] { return !dialog.isSkipDialog && dialog.charIdx > 0; }, 5);
  driver->TapAt({360, 400});
  driver->Step(3);
  EXPECT_EQ(Shown(dialog), "Hello there.");
  driver->TapAt({360, 400});
  driver->Step(2);
  EXPECT_EQ(dialog.currentSequence, 1);
  TapThrough(dialog);
  TapThrough(dialog);
  WaitUntilOver(dialog);
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(PopupManager::Instance().GetCurrentPopupType(), E_Popup::Null);
}

TEST_F(DialogFixture, HangingUpWithATapInTheSlideEndsTheDialogueOnce) {
  UseLines({Line(1, 1, "{phone}Ring ring."), Line(2, 1, "{phoneExit}Bye!")});
  PopupDialog& dialog = Play(1);
  TapThrough(dialog);
  TapThrough(dialog);
  // The goodbye's slide is running: a tap and the skip control both try to end it again.
  driver->WaitUntil([&] { return dialog.currentSequence == 1 && dialog.charIdx >= dialog.maxTxtDescCnt; }, 5);
  driver->TapAt({360, 400});
  dialog.OnClickSkip();
  WaitUntilOver(dialog);
  EXPECT_EQ(ends, 1);
  dialog.EndDialog();
  EXPECT_EQ(ends, 1) << "a late caller does not end it again";
  // The next dialogue, on the same popup, is not ended by the slide the last one left behind.
  UseLines({Line(1, 1, "Hello again."), Line(2, 1, "Still here.")});
  PopupDialog& next = Play(1);
  driver->WaitUntil([&] { return next.charIdx >= next.maxTxtDescCnt && !next.isSkipDialog; }, 5);
  EXPECT_EQ(&next, &dialog);
  EXPECT_FALSE(next.isEndDialog);
  EXPECT_EQ(ends, 1);
}

TEST_F(DialogFixture, AReplayStillOpensItsMessengerBecauseThePlayerWritesIntoItsOwnCopies) {
  SpecDialogData first =
      With(Line(1, 1, "{message}Hi!", "Oskel"), [](SpecDialogData& l) { l.dialog_type = "Message"; });
  UseLines({first, With(Line(2, 1, "{messageEnd}", "Oskel"), [](SpecDialogData& l) { l.dialog_type = "Message"; })});
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    PopupDialog& dialog = Play(1);
    EXPECT_TRUE(dialog.isMessage);
    EXPECT_EQ(*SpecDataManager::Instance().specData.dialog->front().text, "{message}Hi!");
    driver->WaitUntil([&] { return dialog.isMessageEnd; }, 10);
    driver->TapAt({360, 400});
    driver->WaitUntil([&] { return ends == run + 1; }, 10);
    WaitUntilOver(dialog);
  }
}

TEST_F(DialogFixture, FaultyLinesAreShownIgnoredOrEndedAndNeverHoldTheScreen) {
  struct Case {
    const char* name;
    std::vector<SpecDialogData> lines;
    int taps;
  };
  SpecDialogData question = Line(10, 1, "Which one?");
  SpecDialogData answerless = With(Line(11, 1, "Neither."), [](SpecDialogData& l) { l.q_parent_id = 10; });
  const std::vector<Case> cases = {
      {"an unclosed brace is text", {Line(1, 1, "Look {here")}, 1},
      {"a prop command without its number does nothing", {Line(1, 1, "{prob}Build!"), Line(2, 1, "{prob_x}Again")}, 2},
      {"an option without answers on the last line ends it", {question, answerless}, 0},
      {"a step without lines ends as it opens", {Line(1, 2, "Elsewhere.")}, 0},
      {"a hang-up with no phone up goes on", {Line(1, 1, "{phoneEnd}No phone here.")}, 1},
      {"\"None\" on an empty stage and moods for fewer slots than characters are skipped",
       {With(Line(1, 1, "Nobody here."), [](SpecDialogData& l) { l.show_charcter_name = "None"; }),
        With(Line(2, 1, "Two of us."),
             [](SpecDialogData& l) {
               l.show_charcter_name = "Ravelle_Pumble";
               l.cha_anim = "Smile";
             })},
       2},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    ends = 0;
    UseLines(test.lines);
    PopupDialog& dialog = Play(1);
    if (std::string(test.name).starts_with("an unclosed")) {
      driver->WaitUntil([&] { return dialog.charIdx >= dialog.maxTxtDescCnt && !dialog.isSkipDialog; }, 5);
      EXPECT_EQ(Shown(dialog), "Look {here");
    }
    for (int k = 0; k < test.taps; ++k) TapThrough(dialog);
    if (test.lines.size() == 2 && test.lines[1].q_parent_id == 10) {
      // The answers come in one after the other; the first is tapped once it stands.
      driver->WaitUntil(
          [&] {
            const Node* first = driver->Find("Choice0");
            return dialog.pnSelect && dialog.pnSelect->IsActiveSelf() && first && !Tweens::IsTweening(*first) &&
                   Platform::EventSystem::Raycast(driver->PointOf("Choice0")) &&
                   Platform::EventSystem::Raycast(driver->PointOf("Choice0"))->IsWithin(*first);
          },
          5);
      driver->Tap("Choice0");
    }
    for (int k = 0; k < 3 && ends == 0; ++k) TapThrough(dialog);
    driver->WaitUntil([&] { return ends == 1; }, 10);
    WaitUntilOver(dialog);
    EXPECT_EQ(ends, 1);
  }
}

TEST_F(DialogFixture, AChoicePlaysItsAnswersAndAnAnswerlessOneGoesOnWithTheStory) {
  SpecDialogData question = Line(10, 1, "Tea or cake?");
  auto option = [](int id, std::string text) {
    return With(Line(id, 1, std::move(text)), [](SpecDialogData& l) { l.q_parent_id = 10; });
  };
  auto answer = [](int id, int to, std::string text) {
    return With(Line(id, 1, std::move(text)), [to](SpecDialogData& l) { l.a_parent_id = to; });
  };
  UseLines({question, option(11, "Tea"), option(12, "Nothing"), answer(20, 11, "Tea it is."), Line(30, 1, "The end.")});
  for (const auto& [button, expected] : {std::pair{"Choice0", "Tea it is."}, std::pair{"Choice1", "The end."}}) {
    SCOPED_TRACE(button);
    PopupDialog& dialog = Play(1);
    driver->WaitUntil([&] { return dialog.pnSelect->IsActiveSelf(); }, 5);
    // Taps do nothing while the options come in, nor once they stand.
    driver->TapAt({360, 1000});
    driver->WaitUntil(
        [&] {
          return std::ranges::none_of(dialog.btnSelect,
                                      [](const Ref<Node>& button) { return button && Tweens::IsTweening(*button); });
        },
        5);
    EXPECT_EQ(dialog.currentSequence, 0);
    driver->Tap(button);
    driver->WaitUntil([&] { return dialog.charIdx >= dialog.maxTxtDescCnt && !dialog.isSkipDialog; }, 5);
    EXPECT_EQ(Shown(dialog), expected);
    while (!dialog.isEndDialog) TapThrough(dialog);
    WaitUntilOver(dialog);
  }
}

TEST_F(DialogFixture, DecliningACallPlaysOneGroupOfExcusesAtATime) {
  auto excuse = [](int id, int group, std::string text) {
    return With(Line(id, 1, std::move(text)), [group](SpecDialogData& l) { l.close_phone_desc = group; });
  };
  UseLines({Line(1, 1, "{phone}Ring."), Line(2, 1, "Hello?"), excuse(3, 1, "Busy."), excuse(4, 1, "Really busy."),
            excuse(5, 2, "Still busy.")});
  PopupDialog& dialog = Play(1);
  ASSERT_EQ(dialog.listPhoneCloseDesc.size(), 3u);
  TapThrough(dialog);
  TapThrough(dialog);
  // The ringing phone holds the dialogue until a button is pressed.
  EXPECT_EQ(dialog.currentSequence, 0);
  // A second decline while the phone slides away, and an answer while the excuses play, are not heard.
  driver->Tap("Decline");
  driver->Step(3);
  driver->Tap("Decline");
  driver->WaitUntil([&] { return dialog.currentSequence == 1; }, 5);
  auto ids = [&] {
    std::vector<int> order;
    for (const SpecDialogData& line : dialog.listDialogData) order.push_back(line.id);
    return order;
  };
  EXPECT_EQ(ids(), (std::vector<int>{1, 3, 4, 2}));
  EXPECT_EQ(dialog.currentDialogData->id, 3);
  EXPECT_EQ(dialog.charIdx, 0) << "the excuse waits for its start delay before it types";
  EXPECT_EQ(dialog.listPhoneCloseDesc.size(), 1u);
  driver->Tap("Answer");
  TapThrough(dialog);
  TapThrough(dialog);
  EXPECT_EQ(dialog.currentDialogData->id, 4);
  // The excuse's speaker is named under the phone, which stands clear of the name on the bubble's rim, and the
  // speaker's face shows: while the cast speaks the phone stands above their heads.
  ASSERT_TRUE(dialog.pnSpeech[0]->IsActiveInHierarchy());
  const auto phoneSettled = [&] { return !Tweens::IsTweening(*dialog.phoneSlot); };
  driver->WaitUntil(phoneSettled, 5);
  const Rect phone = RectTransform::Of(*dialog.pnPhoneBg).ScreenRect();
  EXPECT_FALSE(phone.Overlaps(dialog.charImgColor[0]->GetNode().Get<RectTransform>()->ScreenRect()));
  for (const auto* side : {&dialog.trLeftCharacter, &dialog.trRightCharacter})
    for (const Ref<Node>& spot : *side)
      EXPECT_FALSE(phone.Overlaps(RectTransform::Of(*spot).ScreenRect())) << "the phone covers " << spot->name;
  TapThrough(dialog);
  TapThrough(dialog);
  // After the group the phone rings again and holds the story, the second group still waiting; it comes back to the
  // middle at its full size, where its buttons are.
  EXPECT_EQ(dialog.currentDialogData->id, 4);
  EXPECT_TRUE(dialog.isPhone);
  EXPECT_EQ(dialog.listPhoneCloseDesc.size(), 1u);
  driver->WaitUntil(phoneSettled, 5);
  EXPECT_FLOAT_EQ(dialog.phoneSlot->LocalScale().x, 1);
  driver->Tap("Decline");
  driver->WaitUntil([&] { return dialog.currentDialogData->id == 5; }, 5);
  TapThrough(dialog);
  TapThrough(dialog);
  driver->Tap("Answer");
  TapThrough(dialog);
  TapThrough(dialog);
  EXPECT_EQ(dialog.currentDialogData->id, 2);
}

TEST_F(DialogFixture, ACallWithoutExcusesIsAnsweredByItsLineOrByTheButtonOnceTheStoryGoesOn) {
  // Without excuses the phone never holds the story: the call's next line is already playing when it is answered.
  for (const bool byLine : {true, false}) {
    SCOPED_TRACE(byLine ? "{phoneOk}" : "the Answer button");
    UseLines({Line(1, 1, "{phone}Ring."), Line(2, 1, byLine ? "{phoneOk}It's me again." : "Who could that be?"),
              Line(3, 1, "{phoneExit}Goodbye!")});
    PopupDialog& dialog = Play(1);
    TapThrough(dialog);
    TapThrough(dialog);
    driver->WaitUntil([&] { return dialog.currentSequence == 1 && !dialog.isSkipDialog; }, 5);
    ASSERT_TRUE(dialog.pnPhoneBg->IsActiveInHierarchy());
    // The phone has come up whole before its button is tapped.
    driver->WaitUntil([&] { return RectTransform::Of(*dialog.pnPhoneBg).AnchoredPosition().y == 0; }, 5);
    // It stands clear of the Auto and Skip buttons above it, on the phone's shape of screen too.
    Rect controls = RectTransform::Of(*driver->Find("BtnAuto")).ScreenRect();
    controls = {controls.x - 8, controls.y - 8, controls.width + 16, controls.height + 16};
    EXPECT_FALSE(RectTransform::Of(*dialog.pnPhoneBg).ScreenRect().Overlaps(controls));
    if (!byLine) driver->Tap("Answer");
    driver->Step(2);
    EXPECT_TRUE(dialog.pnCall->IsActiveInHierarchy()) << "the phone shows the call under way";
    EXPECT_FALSE(dialog.pnBtn->IsActiveInHierarchy()) << "its Answer and Decline buttons are put away";
    while (!dialog.isEndDialog) TapThrough(dialog);
    WaitUntilOver(dialog);
  }
}

TEST_F(DialogFixture, AnAnswerTappedWhileAutoPunchesTheFirstOptionIsTheOnlyOneThatPlays) {
  SpecDialogData question = Line(10, 1, "Tea or cake?");
  auto option = [](int id, std::string text) {
    return With(Line(id, 1, std::move(text)), [](SpecDialogData& l) { l.q_parent_id = 10; });
  };
  auto answer = [](int id, int to, std::string text) {
    return With(Line(id, 1, std::move(text)), [to](SpecDialogData& l) { l.a_parent_id = to; });
  };
  UseLines({question, option(11, "Tea"), option(12, "Cake"), answer(20, 11, "Tea it is."),
            answer(21, 12, "Cake it is, and a long line it is too."), Line(30, 1, "The end.")});
  PopupDialog& dialog = Play(1);
  dialog.OnClickAuto();
  ASSERT_EQ(PlayerDataManager::state->dialogAutoStep, 1);
  driver->WaitUntil([&] { return dialog.pnSelect->IsActiveSelf(); }, 5);
  Node& first = *dialog.btnSelect[0];
  driver->WaitUntil([&] { return Tweens::IsTweening(first) && first.LocalScale().x < 1; }, 5);
  driver->Tap("Choice1");
  // Once the punch is over the answer is chosen, and its line is still typing.
  driver->WaitUntil([&] { return !Tweens::IsTweening(first); }, 5);
  std::vector<int> order;
  for (const SpecDialogData& line : dialog.listDialogData) order.push_back(line.id);
  EXPECT_EQ(order, (std::vector<int>{10, 21, 30}));
  EXPECT_EQ(dialog.currentDialogData->id, 21);
}

TEST_F(DialogFixture, AStoryPictureCoversTheScreenWithoutBeingEnlargedPastIt) {
  UseLines({With(Line(1, 1, "{bg}A street."), [](SpecDialogData& l) { l.background = "Street"; })});
  PopupDialog& dialog = Play(1);
  driver->WaitUntil([&] { return dialog.charIdx >= dialog.maxTxtDescCnt && !dialog.isSkipDialog; }, 5);
  driver->Step(2);
  const Rect screen = dialog.GetNode().Get<RectTransform>()->ScreenRect();
  const Rect picture = dialog.imgBg->GetNode().Get<RectTransform>()->ScreenRect();
  EXPECT_LE(picture.x, screen.x + 1);
  EXPECT_LE(picture.y, screen.y + 1);
  EXPECT_GE(picture.Max().x, screen.Max().x - 1);
  EXPECT_GE(picture.Max().y, screen.Max().y - 1);
  // One side meets the screen's edges: the picture is not cropped on all four.
  EXPECT_NEAR(std::min(picture.width / screen.width, picture.height / screen.height), 1, 0.01);
  // A picture shown over the scene stands at its own size.
  dialog.ShowChangeImage("OldPhoto");
  driver->Step(2);
  const Rect inserted = dialog.imgInsert->GetNode().Get<RectTransform>()->ScreenRect();
  EXPECT_TRUE(dialog.imgInsert->GetNode().IsActiveInHierarchy());
  EXPECT_GT(inserted.width, screen.width / 3);
  EXPECT_GT(inserted.height, screen.height / 10);
}

TEST_F(DialogFixture, AutoCyclesOffOnceAndFastAndIsRemembered) {
  UseLines({Line(1, 1, "Four"), Line(2, 1, "Five!")});
  PopupDialog& dialog = Play(1);
  const std::vector<std::pair<int, float>> steps = {{1, 1}, {2, 5}, {0, 1}};
  for (const auto& [step, scale] : steps) {
    dialog.OnClickAuto();
    EXPECT_EQ(PlayerDataManager::state->dialogAutoStep, step);
    EXPECT_EQ(Preferences::GetInt("DialogAuto", -1), step);
    EXPECT_EQ(Time::Scale(), scale);
  }
  // Once: the lines go on by themselves and the dialogue ends with the time scale back to 1.
  dialog.OnClickAuto();
  driver->WaitUntil([&] { return ends == 1; }, 10);
  EXPECT_EQ(Time::Scale(), 1);
}

}  // namespace

namespace {

TEST_F(DialogFixture, TheCastStandsOnItsSidesWithTheSpeakerLitAndThePetRaised) {
  auto staged = [](int id, std::string talker, std::string pos) {
    return With(Line(id, 1, "Hello!", talker, std::move(pos)), [](SpecDialogData& l) {
      l.show_charcter_name = "Ravelle_None_Pumble_None";
      l.cha_anim = "Smile_Basic_Basic_Basic";
    });
  };
  UseLines({staged(1, "Ravelle", "Left"), staged(2, "Pumble", "Right"),
            With(Line(3, 1, "Gone."), [](SpecDialogData& l) { l.show_charcter_name = "None"; })});
  PopupDialog& dialog = Play(1);
  // Each of the cast stands once it has come in.
  const auto standing = [&] {
    return std::ranges::none_of(dialog.listCharacter, [](const PopupDialog::StageCharacter& c) {
      return c.node && Tweens::IsTweening(*c.node);
    });
  };
  driver->WaitUntil([&] { return dialog.listCharacter.size() == 2 && standing(); }, 5);
  const PopupDialog::StageCharacter ravelle = dialog.listCharacter[0];
  const PopupDialog::StageCharacter pumble = dialog.listCharacter[1];
  EXPECT_EQ(ravelle.type, DialogShowPosType::Left);
  EXPECT_EQ(pumble.type, DialogShowPosType::Right);
  EXPECT_TRUE(pumble.skeleton->flipX);
  EXPECT_FLOAT_EQ(ravelle.node->LocalScale().x, 1);
  EXPECT_FLOAT_EQ(pumble.node->LocalScale().x, 0.8f);
  EXPECT_EQ(ravelle.skeleton->Current(0)->Name(), "smile_idle");
  EXPECT_GT(pumble.node->Get<RectTransform>()->AnchoredPosition().y,
            ravelle.node->Get<RectTransform>()->AnchoredPosition().y);
  TapThrough(dialog);
  TapThrough(dialog);
  driver->WaitUntil([&] { return dialog.currentSequence == 1 && standing(); }, 5);
  EXPECT_FLOAT_EQ(pumble.node->LocalScale().x, 1);
  TapThrough(dialog);
  TapThrough(dialog);
  driver->WaitUntil([&] { return dialog.currentSequence == 2 && standing(); }, 5);
  EXPECT_TRUE(dialog.listCharacter.empty()) << "\"None\" clears the stage";
}

}  // namespace

TEST_F(DialogFixture, EveryTextOfTheDialogueTakesTheFaceOfTheDeviceLanguage) {
  struct KeepLanguage {
    ~KeepLanguage() { DeviceInfo::Current().language = language; }
    std::string language = DeviceInfo::Current().language;
  } keep;
  // A chat, whose messages are made as they come.
  const auto message = [](SpecDialogData line) {
    line.dialog_type = "Message";
    return line;
  };
  UseLines({message(Line(1, 1, "{message}Hello there.", "Oskel")), message(Line(2, 1, "{messageEnd}", "Oskel"))});
  for (const auto& [language, face] :
       {std::pair{"ko", FontFace::NanumSquareRound}, std::pair{"ja", FontFace::NanumGothic},
        std::pair{"en", FontFace::Quicksand}, std::pair{"fr", FontFace::Quicksand}}) {
    SCOPED_TRACE(language);
    DeviceInfo::Current().language = language;
    PopupDialog& dialog = Play(1);
    std::vector<Ref<Label>> labels{dialog.dialogueText[0], dialog.dialogueText[1], dialog.txtNarration,
                                   dialog.messageDialogueText};
    for (const auto& list : {dialog.txtSelectDesc, dialog.messageTxtSelectDesc, dialog.dialogFont})
      labels.insert(labels.end(), list.begin(), list.end());
    ASSERT_GE(dialog.dialogFont.size(), 6u);
    ASSERT_FALSE(dialog.txtSelectDesc.empty());
    ASSERT_FALSE(dialog.messageTxtSelectDesc.empty());
    for (size_t i = 0; i < labels.size(); ++i) {
      ASSERT_TRUE(labels[i]) << i;
      EXPECT_EQ(labels[i]->Style().face, face) << i;
    }
    driver->WaitUntil([&] { return !dialog.listMessage.empty(); }, 5);
    const DialogMessageText* bubble = dialog.listMessage.front()->Get<DialogMessageText>();
    ASSERT_TRUE(bubble && bubble->txtDesc);
    EXPECT_EQ(bubble->txtDesc->Style().face, face) << "a message of the chat";
    // The chosen face is searched first: even a Latin letter, which every face has, comes from it.
    const bool isBold = dialog.dialogueText[0]->Style().isBold;
    EXPECT_EQ(Fonts::Find('A', isBold, face).face, 2 * static_cast<int>(face) + isBold);
    dialog.EndDialog();
    driver->WaitUntil([] { return PopupManager::Instance().GetCurrentPopupType() == E_Popup::Null; }, 5);
  }
  // A character the chosen face lacks still comes from a face that has it.
  EXPECT_NE(Fonts::Find(U'\uAC00', false, FontFace::Quicksand).face, 0);
}
