#include "Ferrow/common/ui/OptionValueToggle.h"

#include "Ferrow/common/ui/ClickFeedback.h"
#include "Larchway.Module.Template/scene/SceneControlManager.h"
#include "Platform/animation/Animator.h"
#include "Platform/ui/controls/Toggle.h"

void OptionValueToggle::Awake() {
  toggle = GetNode().Get<Toggle>();
  anim = GetNode().Get<Animator>();
  toggle->onValueChanged.Subscribe(this, &OptionValueToggle::ValueChanged);
}

void OptionValueToggle::OnEnable() {
  // A stored value that differs from the switch corrects it through its change event, which clicks once.
  toggle->SetIsOn(GetValue());
  OnValueChange(toggle->IsOn());
  if (!anim) return;
  anim->SetBool(kIsOnParameter, GetValue());
  // In a level the switch keeps the state its animator is in; elsewhere it jumps to the end of its state.
  const SceneControlManager* scenes = SceneControlManager::Find();
  if (scenes && scenes->currentSceneType == E_SCENE::Game) return;
  anim->Play(toggle->IsOn() ? kOnState : kOffState, 0, 1);
}

void OptionValueToggle::ValueChanged(bool isOn) {
  ClickFeedback::Play();
  OnValueChange(isOn);
  if (anim) anim->SetBool(kIsOnParameter, GetValue());
}
