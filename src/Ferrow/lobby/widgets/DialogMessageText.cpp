/*
 * Runs one line of a phone-style dialogue, made from a template kept for each side. Init stores
 * the data, starts the typing pause for a left line, and sets up the bubble or picture and the
 * talker's portrait. Typing then hands over to SetSkipText, which can also be called directly to
 * finish a line early.
 */
#include "Ferrow/lobby/widgets/DialogMessageText.h"

#include "Ferrow/common/utils/GameUtils.h"
#include "Ferrow/lobby/MNRes.h"
#include "Platform/core/ProcessState.h"
#include "Platform/scene/ComponentRegistry.h"
#include "Platform/ui/Image.h"
#include "Platform/ui/Label.h"
#include "Platform/ui/kit/Compose.h"

REGISTER_COMPONENT(DialogMessageText);

namespace {

ProcessState<Template> leftTemplate;
ProcessState<Template> rightTemplate;

}  // namespace

// The template is made at the first request for a side and returned again after that. The
// component is added before composing because ComposeSide binds into it.
const Template& DialogMessageText::MakeTemplate(DialogCharPos side) {
  ProcessState<Template>& made = side == DialogCharPos::Left ? leftTemplate : rightTemplate;
  if (!*made)
    *made = Template(side == DialogCharPos::Left ? "DialogMessageLeft" : "DialogMessageRight", [side](Node& root) {
      DialogMessageText& line = root.Add<DialogMessageText>();
      Kit::Compose(root, [&line, side] { return line.ComposeSide(side); });
    });
  return *made;
}

// Reads isImage, which this class never sets, so a picture line needs it set beforehand.
void DialogMessageText::Init(SpecDialogData data, bool isSkip) {
  txtData = std::move(data);
  isEndMessage = false;
  if (!isSkip && txtData.posType() == DialogCharPos::Left && GetNode().IsActiveInHierarchy()) {
    // A line that is reused must drop its earlier typing, or the old wait would end the new one
    // too soon.
    typing.Stop();
    typing = StartRoutine(Typing());
  }
  ShowImageFrame(isImage);
  if (speechObj) speechObj->SetActive(!isImage);
  // A missing or unknown talker, or one without a profile sprite, leaves the portrait as it was.
  if (imgCharacter && txtData.talker_name)
    if (const std::optional<CharacterType> talker = ParseEnum<CharacterType>(*txtData.talker_name))
      if (const Sprite* profile = MNRes::Instance().GetSpriteCharacterProfileData(*talker))
        imgCharacter->SetSprite(*profile);
}

Routine DialogMessageText::Typing() {
  ShowImageFrame(false);
  ShowTextPart(0, false);
  ShowTextPart(1, true);
  co_await Modules::GameUtils::YieldInstructionCache::WaitForSeconds(kTypingSeconds);
  if (GetNode().IsActiveInHierarchy()) StartRoutine(SetSkipText());
}

Routine DialogMessageText::SetSkipText() {
  // Set before the wait, so the line already counts as ended while its text is still about to
  // appear.
  isEndMessage = true;
  co_await EndOfFrame();
  ShowTextPart(1, false);
  ShowTextPart(0, true);
}

void DialogMessageText::SetText(std::string text) {
  if (txtDesc) txtDesc->SetText(std::move(text));
}

void DialogMessageText::SetImage(const Sprite& sprite) {
  if (imgSubBg) imgSubBg->SetSprite(sprite);
  if (speechObj) speechObj->SetActive(false);
  ShowImageFrame(true);
}

void DialogMessageText::SetFont(const TextStyle& font) {
  if (txtDesc) txtDesc->SetStyle(font);
}

void DialogMessageText::ShowTextPart(std::size_t idx, bool isShown) {
  if (idx < objTextType.size() && objTextType[idx]) objTextType[idx]->SetActive(isShown);
}

// Switches the parent, so the frame goes along with the picture.
void DialogMessageText::ShowImageFrame(bool isShown) {
  if (imgSubBg && imgSubBg->GetNode().Parent()) imgSubBg->GetNode().Parent()->SetActive(isShown);
}
