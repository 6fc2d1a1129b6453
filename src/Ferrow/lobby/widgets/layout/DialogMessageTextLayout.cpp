/*
 * Builds one dialogue line, a portrait beside a stack of speech bubble and picture frame, and
 * hands the bound parts to the component's members. Both sides use the same pieces and differ only
 * in their order.
 */
#include "Ferrow/lobby/widgets/DialogMessageText.h"
#include "Platform/scene/Node.h"
#include "Platform/ui/kit/Kit.h"
#include "Platform/ui/kit/Pieces.h"

using namespace Kit;

namespace {

constexpr float kProfileSize = 88;
constexpr float kBubbleWidth = 440;
// Comes off the bubble's width, which leaves the text 440 - 48 = 392.
constexpr float kTextInset = 48;
constexpr float kPictureWidth = 300;
constexpr float kPictureHeight = 220;

}  // namespace

Widget DialogMessageText::ComposeSide(DialogCharPos side) {
  const bool isLeft = side == DialogCharPos::Left;
  Ref<Label> text;
  Ref<Node> textNode;
  Ref<Node> dots;
  Ref<Node> speech;
  Ref<Image> picture;
  Ref<Image> profile;
  // The dots stand in for the text while a line from the left is being typed.
  const Widget bubble =
      Bubble(Stack(Paragraph(Verbatim("")).Width(kBubbleWidth - kTextInset).Name("Text").Bind(text).Bind(textNode),
                   Line(Verbatim("• • •")).Name("Dots").Hidden().Bind(dots)))
          .Name("Speech")
          .Width(kBubbleWidth)
          .Bind(speech);
  // The frame starts hidden while imgSubBg is the picture inside it, so showing the picture means
  // turning on the frame too.
  const Widget frame = Card(Picture("ui/white").Size(kPictureWidth, kPictureHeight).Name("Picture").Bind(picture))
                           .Name("PictureFrame")
                           .Hidden();
  const Widget talker = Icon("", kProfileSize).Name("Talker").Bind(profile);
  const Widget line = Stack(bubble, frame);
  // The members copy the locals, so this has to follow the pieces that bind them.
  txtDesc = text;
  // Text first, dots second: the order matters to code that picks by position.
  objTextType = {textNode, dots};
  speechObj = speech;
  imgSubBg = picture;
  imgCharacter = profile;
  return (isLeft ? Row(talker, line) : Row(line, talker)).Gap(Space::kTight).Name("Line");
}
