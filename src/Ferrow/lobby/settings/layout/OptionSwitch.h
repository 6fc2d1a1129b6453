#pragma once

#include <string>

#include "Platform/animation/Animator.h"
#include "Platform/ui/controls/Toggle.h"
#include "Platform/ui/kit/Kit.h"

/// The settings' switches, shared by the settings popup and the level's pause popup.
namespace OptionSwitch {

/// A switch that shows and applies one setting through the option toggle `T`, with the bounce of its animator.
template <class T>
Kit::WidgetOf<T, Platform::Toggle> Switch(const char* name) {
  return Kit::Switch()
      .Tune<Platform::Toggle>([](Platform::Toggle& toggle) {
        // Before the option toggle, which finds the animator when it wakes.
        Platform::Animator& animator = toggle.GetNode().Add<Platform::Animator>();
        animator.states = Platform::AnimatorStates::Load("common/clips#settingToggle");
      })
      .template With<T>()
      .Name(name);
}

/// An icon, the setting's name and its switch, across the width.
inline Kit::Widget Row(std::string_view icon, std::string term, Kit::Widget control) {
  return Kit::Row(Kit::Icon(icon, 52), Kit::Line(Kit::Term(std::move(term))).AlignLeft().Wide(), control)
      .Gap(Kit::Space::kNormal)
      .Wide();
}

}  // namespace OptionSwitch
