#pragma once

#include "Ferrow/data/spec/SpecDialogRows.h"
#include "Platform/Prelude.h"
#include "Platform/core/Routine.h"
#include "Platform/render/TextStyle.h"
#include "Platform/scene/Node.h"
#include "Platform/scene/Template.h"
#include "Platform/ui/kit/Widget.h"

/// One line of a phone-style dialogue: the talker's picture beside a speech bubble, or a picture in place of the
/// bubble. A line from the left is "typed" first: its dots show for a moment before its text.
class DialogMessageText : public Component {
public:
  /// The line of one side, for the dialogue player to make its lines from.
  static const Template& MakeTemplate(DialogCharPos side);
  Kit::Widget ComposeSide(DialogCharPos side);

  /// Shows the line; with `isSkip` false, a line from the left types before it shows.
  void Init(SpecDialogData data, bool isSkip);
  void SetText(std::string text);
  /// The picture takes the bubble's place.
  void SetImage(const Sprite& sprite);
  void SetFont(const TextStyle& font);
  /// Shows the whole line at the end of this frame.
  Routine SetSkipText();

  SpecDialogData txtData;
  Ref<Image> imgCharacter;
  Ref<Label> txtDesc;
  /// 0 the text, 1 the typing dots.
  std::vector<Ref<Node>> objTextType;
  /// Its parent is the picture's frame.
  Ref<Image> imgSubBg;
  Ref<Node> speechObj;
  bool isImage = false;
  bool isEndMessage = false;

  static constexpr float kTypingSeconds = 0.7f;

private:
  Routine Typing();
  void ShowTextPart(std::size_t idx, bool isShown);
  void ShowImageFrame(bool isShown);

  RoutineHandle typing;
};
