/*
 * Composes the mark, a picture with a count over it, and fills the table from which `SetBadge`
 * picks the picture for each kind. The count stays hidden until `SetBadge` shows it.
 */
#include "Larchway.Module.Template/badge/Badge.h"
#include "Platform/ui/kit/Kit.h"

namespace Tamblin::Larchway {

using namespace Kit;

Widget Badge::Compose() {
  sprites = {{BadgeType::RedDot, Sprite::Load("ui/badge_dot@R")},
             {BadgeType::GreenDot, Sprite::Load("ui/badge_dot@G")},
             {BadgeType::Event, Sprite::Load("ui/badge_event")}};
  return Stack(Icon("", 52).Name("Mark").Bind(image),
               Number(Bind(text)).Type(TypeSize::Small).Outline(Tone::Night).Name("Count").Hidden());
}

}  // namespace Tamblin::Larchway
