#pragma once

#include "Larchway.Module.Template/core/MonoSingleton.h"
#include "Platform/core/Task.h"
#include "Platform/scene/Node.h"
#include "Platform/scene/Template.h"

/// The application's toasts: a short line over the screen that rises and fades out by itself, for an action that
/// cannot go ahead for a reason that needs no decision. It lives across scene changes.
///
/// Its template is the catalogue's "UISimpleAlert.prefab", which is built into the game: the service asks the
/// background download for the label "Interface", which records it as present, and then loads it.
class SimpleAlert : public MonoSingleton<SimpleAlert> {
public:
  static constexpr float kDefaultHeight = 120;

  /// Shows `text`, already translated, at the local height `yPos` in the canvas above `transform`. It waits for the
  /// template, a frame at a time, and resolves once the toast has started; callers need not wait for it.
  Task<> ShowAlert(Ref<Node> transform, std::string text, float yPos = kDefaultHeight);
  /// Loads the template; the service starts it itself.
  Task<> LoadAssetAsync();

  std::shared_ptr<const Template> originPrefab;

protected:
  void Awake() override;
};
