/*
 * Runs one pooled toast: `Init` restarts its rise and fade, and the end of the fade returns it to
 * the pool.
 */
#include "Ferrow/common/alert/UIAlert.h"

#include "Larchway.Module.Template/pool/ObjectGenerator.h"
#include "Platform/animation/Tweens.h"
#include "Platform/assets/BuiltTemplates.h"
#include "Platform/scene/Node.h"
#include "Platform/ui/CanvasGroup.h"
#include "Platform/ui/Label.h"
#include "Platform/ui/kit/Compose.h"

Template UIAlert::MakeTemplate() { return Kit::TemplateOf<UIAlert>("UISimpleAlert"); }

REGISTER_BUILT_TEMPLATE(UIAlert, "alert/UISimpleAlert", &UIAlert::MakeTemplate);

void UIAlert::Init(std::string text) {
  txtDesc->SetText(text);
  // The previous use faded this to 0.
  cg->alpha = 1;

  Node& node = GetNode();
  if (!riseFrom) riseFrom = node.LocalPosition().y;
  // An old rise must stop first, or it could overwrite the reset height.
  alterTweener.Kill();
  node.SetLocalPosition({node.LocalPosition().x, *riseFrom, node.LocalPosition().z});
  alterTweener = Tweens::MoveLocalY(node, *riseFrom + kRise, kRiseSeconds);

  fade.Kill();
  fade = Tweens::Fade(*cg, 0, kFadeSeconds).Delay(kFadeDelaySeconds).RealTime().OnComplete([this] { OnFaded(); });
}

void UIAlert::OnFaded() {
  // Cleared first, so that `OnDisable` does not kill the tween that is just completing.
  fade = {};
  ObjectGenerator::Instance().UnActiveObject(&GetNode());
}

void UIAlert::OnDisable() {
  fade.Kill();
  alterTweener.Kill();
}
