#include "Ferrow/episodes/dialog/PopupDialog.h"
#include "Ferrow/lobby/widgets/DialogMessageText.h"
#include "Platform/animation/SkeletonGraphic.h"
#include "Platform/scene/Node.h"
#include "Platform/scene/Template.h"
#include "Platform/ui/Canvas.h"
#include "Platform/ui/Image.h"
#include "Platform/ui/Label.h"
#include "Platform/ui/RectTransform.h"
#include "Platform/ui/controls/ScrollView.h"
#include "Platform/ui/kit/Compose.h"
#include "Platform/ui/kit/CoverFitter.h"
#include "Platform/ui/kit/Kit.h"
#include "Platform/ui/kit/Pieces.h"

using namespace Kit;

namespace {

constexpr int kChoiceCount = 3;
constexpr float kBandHeight = 560;
constexpr Vec2 kBubbleSize{600, 210};
constexpr float kBubbleY = 40;
constexpr Vec2 kCharacterSize{300, 360};
/// The cast is drawn small; on the stage it stands about as tall as the band behind it.
constexpr float kCharacterScale = 1.9f;
/// Where the characters stand, from the bottom edge: alone at the side's middle, or two side by side.
constexpr float kStageY = 430;
constexpr float kAloneX = 170;
constexpr float kNearX = 120;
constexpr float kFarX = 255;
constexpr Vec2 kPhoneSize{520, PopupDialog::kPhoneHeight};
/// The answers stand above the heads of the cast, from the bottom edge as the cast does, on any shape of screen.
constexpr float kChoicesY = 780;
constexpr Vec2 kMessengerSize{620, 1000};

Widget NameTag(Ref<Label>& name, std::vector<Ref<Label>>& dialogFont, Ref<Image>& tag, Vec2 anchor, Vec2 offset) {
  return Stack(Picture("ui/pill").Stretch().Bind(tag),
               Number(Caption()).Type(TypeSize::Body).Bind(name).Bind(dialogFont))
      .Size(240, 62)
      .Name("NameTag")
      .At(anchor, offset);
}

/// One side's speech bubble: body, tail and the typed line, with the speaker's name tag on its rim.
Widget Speech(PopupDialog& popup, int side) {
  const Vec2 tagAnchor = side == 0 ? Anchor::kTopLeft : Anchor::kTopRight;
  const Vec2 tailAnchor = side == 0 ? Anchor::kTopLeft : Anchor::kTopRight;
  return Stack(Picture("ui/bubble").Stretch().Bind(popup.imgSpeechBg[side]),
               Picture("ui/bubble_tail")
                   .Size(48, 32)
                   .Tilt(180)
                   .At(tailAnchor, {side == 0 ? 120.f : -120.f, 28})
                   .Bind(popup.imgSpeechBgTail[side]),
               Paragraph(Caption()).Stretch({40, 40, 44, 36}).Name("Line").Bind(popup.dialogueText[side]),
               NameTag(popup.charNameText[side], popup.dialogFont, popup.charImgColor[side], tagAnchor,
                       {side == 0 ? 30.f : -30.f, 34}))
      .Size(kBubbleSize.x, kBubbleSize.y)
      .Name(side == 0 ? "SpeechLeft" : "SpeechRight")
      .At(Anchor::kBottom, {0, kBubbleY})
      .Hidden()
      .Bind(popup.pnSpeech[side]);
}

Widget Anchors(std::array<Ref<Node>, 3>& anchors, bool isLeft) {
  const float sign = isLeft ? -1 : 1;
  return Stack(Spacer()
                   .Size(kCharacterSize.x, kCharacterSize.y)
                   .At(Anchor::kBottom, {sign * kAloneX, kStageY})
                   .Name("Alone")
                   .Bind(anchors[0]),
               Spacer()
                   .Size(kCharacterSize.x, kCharacterSize.y)
                   .At(Anchor::kBottom, {sign * kFarX, kStageY})
                   .Name("Far")
                   .Bind(anchors[1]),
               Spacer()
                   .Size(kCharacterSize.x, kCharacterSize.y)
                   .At(Anchor::kBottom, {sign * kNearX, kStageY})
                   .Name("Near")
                   .Bind(anchors[2]))
      .Stretch()
      .Name(isLeft ? "StageLeft" : "StageRight");
}

Widget Choices(Ref<Node>& panel, std::vector<Ref<Node>>& buttons, std::vector<Ref<Label>>& labels,
               void (PopupDialog::*onChoice)(int), const char* name, Vec2 anchor, Vec2 offset) {
  std::vector<Widget> rows;
  for (int i = 0; i < kChoiceCount; ++i) {
    Ref<Label> label;
    // Each option slides in from the right within a slot of its own, which the column lays out.
    const Widget button = TextButton(Tone::Calm, Caption(), {onChoice, i})
                              .Width(560)
                              .Name(i == 0   ? "Choice0"
                                    : i == 1 ? "Choice1"
                                             : "Choice2")
                              .At(Anchor::kCenter)
                              .Bind(buttons)
                              .Bind(labels);
    rows.push_back(Stack(button).Size(580, 104).Name("ChoiceSlot"));
  }
  return Column(rows).Gap(Space::kTight).Name(name).At(anchor, offset).Hidden().Bind(panel);
}

Widget Phone(PopupDialog& popup) {
  const Widget caller = Stack(Picture("ui/circle").Stretch(), Icon("", 180).Bind(popup.imgPhoneCharacter))
                            .Size(240)
                            .Name("IconBg")
                            .At(Anchor::kCenter, {0, 230})
                            .Bind(popup.trIconBg);
  const Widget name = Number(Caption())
                          .Type(TypeSize::Title)
                          .Name("CallerName")
                          .At(Anchor::kCenter, {0, 50})
                          .Bind(popup.txtName)
                          .Bind(popup.dialogFont);
  const Widget buttons =
      Row(IconButton(Tone::Danger, "episodes/phone_decline", &PopupDialog::OnClickClose).Name("Decline"),
          Spacer().Size(140, 10), IconButton(Tone::Go, "episodes/phone_answer", &PopupDialog::OnClickOk).Name("Answer"))
          .Name("Buttons")
          .At(Anchor::kBottom, {0, 110})
          .Bind(popup.pnBtn);
  const Widget inCall = Column(Number(Term("Popup_Dialog_Phone_InCall")), Icon("episodes/phone_wave", 120))
                            .Name("InCall")
                            .At(Anchor::kBottom, {0, 120})
                            .Hidden()
                            .Bind(popup.pnCall);
  const Widget phone = Stack(Picture("episodes/phone_frame").Stretch(), caller, name, buttons, inCall)
                           .Size(kPhoneSize.x, kPhoneSize.y)
                           .Name("Phone")
                           .At(Anchor::kCenter)
                           .Hidden()
                           .Bind(popup.pnPhoneBg);
  // The phone slides in and out to its own place in this frame, high enough that the name on the rim of the bubble
  // below it stays in sight. While the cast speaks the frame stands smaller above their heads.
  return Frame("PhoneSlot", {phone}).At(Anchor::kCenter, {0, PopupDialog::kPhoneHeldY}).Bind(popup.phoneSlot);
}

Widget Messenger(PopupDialog& popup) {
  Ref<Node> column;
  const std::vector<Widget> none;
  // The chat grows downwards in a column that scrolls.
  const Widget list = Scrolling(Axis::Vertical, Column({none}).Gap(Space::kTight).Name("Column").Bind(column))
                          .Stretch({24, 24, 130, 170})
                          .Name("Messages")
                          .Bind(popup.scrollView);
  popup.trMessageParent = column;
  const Widget title =
      Heading(Caption()).Name("Title").At(Anchor::kTop, {0, -46}).Bind(popup.txtMessageName).Bind(popup.dialogFont);
  const Widget input =
      Stack(Picture("ui/field").Stretch(),
            Paragraph(Caption()).Stretch({20, 96, 10, 10}).Name("Input").Bind(popup.messageDialogueText),
            Picture("episodes/send_glow").Size(110).At(Anchor::kRight, {-6, 0}).Hidden().Bind(popup.sendEffect),
            IconButton(Tone::Go, "episodes/send", &PopupDialog::OnClickMessage)
                .Name("Send")
                .At(Anchor::kRight, {-12, 0})
                .Bind(popup.btnSend))
          .Size(580, 110)
          .Name("InputBar")
          .At(Anchor::kBottom, {0, 36});
  // The answers stand over the empty input bar (a third slot, when unused, lies below the frame), under the question
  // that they answer.
  const Widget choices = Choices(popup.pnSelectPhone, popup.messageBtnSelect, popup.messageTxtSelectDesc,
                                 &PopupDialog::OnClickMessageChoice, "MessageChoices", Anchor::kBottom, {0, -115});
  return Stack(Picture("episodes/messenger_frame").Stretch(), title, list, input, choices)
      .Size(kMessengerSize.x, kMessengerSize.y)
      .Name("Messenger")
      .At(Anchor::kCenter, {0, 20})
      .Hidden()
      .Bind(popup.pnMessageBg);
}

/// A message of the chat: an incoming one on the left with the sender's face, the player's own on the right.
Template MessageBubble(bool isIncoming) {
  return Template(isIncoming ? "MessageIn" : "MessageOut", [isIncoming](Node& root) {
    DialogMessageText& message = root.Add<DialogMessageText>();
    Compose(root, [&] {
      Ref<Label> text;
      Ref<Node> textNode;
      Ref<Node> dots;
      Ref<Node> speechNode;
      Ref<Image> picture;
      Ref<Image> face;
      const Widget speech = Stack(Picture(isIncoming ? "ui/bubble" : "episodes/bubble_sent").Stretch(),
                                  Paragraph(Caption()).Stretch({24, 24, 18, 18}).Name("Text").Bind(text).Bind(textNode),
                                  Line(Verbatim("• • •")).Name("Dots").Hidden().Bind(dots))
                                .Size(420, 120)
                                .Name("Speech")
                                .At(isIncoming ? Anchor::kLeft : Anchor::kRight, {isIncoming ? 96.f : -16.f, 0})
                                .Bind(speechNode);
      const Widget frame = Stack(Picture("").Size(300, 200).Name("Picture").Bind(picture))
                               .Name("PictureFrame")
                               .At(isIncoming ? Anchor::kLeft : Anchor::kRight, {isIncoming ? 96.f : -16.f, 0})
                               .Hidden();
      std::vector<Widget> parts{speech, frame};
      if (isIncoming) parts.push_back(Icon("", 76).Name("Face").At(Anchor::kLeft, {10, 0}).Bind(face));
      message.txtDesc = text;
      message.objTextType = {textNode, dots};
      message.speechObj = speechNode;
      message.imgSubBg = picture;
      message.imgCharacter = face;
      return Stack(parts).Size(580, isIncoming ? 140 : 140).Name(isIncoming ? "MessageIn" : "MessageOut");
    });
  });
}

}  // namespace

Widget PopupDialog::Compose() {
  Ref<Node> insert;
  // The story's pictures cover the screen, scaled by its height over theirs, their sides cropped on a narrow screen.
  const auto backdrop = Picture("white").At(Anchor::kCenter).Name("Background").Bind(imgBg);
  const Widget background = Frame("Backdrop", {backdrop}).Stretch();
  background.GetNode().Add<CoverFitter>().picture = backdrop.Get<Image>();
  const Widget band = Dim().Height(kBandHeight).Wide().At(Anchor::kBottom).Name("Band").Hidden().Bind(blackPnBg);
  const Widget narration = Panel(Tone::Calm, Paragraph(Caption()).Width(560).Name("Narration").Bind(txtNarration))
                               .Name("NarrationPanel")
                               .At(Anchor::kCenter, {0, 0})
                               .Hidden()
                               .Bind(pnNarration);
  // A frame that lays nothing out: the picture keeps the size of the sprite that each {image} gives it.
  const Widget picture = Frame("Insert", {Picture("").Name("Picture").Bind(imgInsert)})
                             .At(Anchor::kCenter, {0, 200})
                             .Hidden()
                             .Bind(insert);
  const Widget controls =
      Row(FaceButton(Tone::Calm,
                     Stack(Number(Term("Popup_Dialog_Button_Auto")).Name("Auto").Bind(localAuto).Bind(dialogFont),
                           Number(Term("Popup_Dialog_Button_Auto"))
                               .Name("AutoTwice")
                               .Hidden()
                               .Bind(localAutoTwice)
                               .Bind(dialogFont)),
                     &PopupDialog::OnClickAuto, ButtonSize::Small)
              .Name("BtnAuto"),
          TextButton(Tone::Calm, Term("Popup_Dialog_Button_Skip"), &PopupDialog::OnClickSkip, ButtonSize::Small)
              .Name("BtnSkip"))
          .Gap(Space::kTight)
          .At(Anchor::kTopRight, {-20, -24});
  // Above the speaker's name tag, which stands on the bubble's rim; under a phone or messenger screen, whose own
  // buttons stand there.
  const Widget touch =
      Stack(Picture("ui/pill_dark").Stretch(),
            Number(Term("Popup_Dialog_TouchToSkip")).Type(TypeSize::Small).Name("Text").Bind(dialogFont))
          .Size(260, 46)
          .Name("TouchToSkip")
          .At(Anchor::kBottom, {0, 350})
          .Bind(textTouchToSkip);
  const Widget tapHint =
      Icon("board/tutorial_hand", 90).Name("TapHint").At(Anchor::kBottomRight, {-40, 60}).Hidden().Bind(objShowTab);
  const Widget choices = Choices(pnSelect, btnSelect, txtSelectDesc, &PopupDialog::OnClickChoice, "Choices",
                                 Anchor::kBottom, {0, kChoicesY});
  const Widget stage =
      SafeArea(band, Anchors(trLeftCharacter, true), Anchors(trRightCharacter, false), Speech(*this, 0),
               Speech(*this, 1), narration, picture, choices, touch, Phone(*this), Messenger(*this), controls, tapHint)
          .Name("Stage");
  const Widget root = Overlay(background, stage).Name("PopupDialog");
  insertParent = insert;
  messageInsObj = {MessageBubble(true), MessageBubble(false)};
  sprSb = {"ui/bubble", "episodes/bubble_shout", "episodes/bubble_thought"};
  sprSbTail = {"ui/bubble_tail", "episodes/bubble_shout_tail", "episodes/bubble_thought_tail"};
  skeletonInsGraphic = Template("DialogCharacter", [](Node& root) {
    root.Add<RectTransform>().SetSize(kCharacterSize);
    Node& body = Node::Create("Body", &root);
    body.Add<RectTransform>().SetSize(kCharacterSize);
    body.SetLocalScale(kCharacterScale);
    body.Add<SkeletonGraphic>();
  });
  return root;
}
