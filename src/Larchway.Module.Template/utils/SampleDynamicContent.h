#pragma once

#include "Larchway.Module.Template/list/DynamicContentPanel.h"
#include "Platform/scene/Template.h"
#include "Platform/ui/kit/Widget.h"

/// The sample list's item: a card that shows its entry's number.
class SampleDynamicContent : public DynamicContent<int> {
public:
  Kit::Widget Compose();

  Ref<Label> textID;

protected:
  void Refresh(bool isBool) override;
};

/// The template's sample of a recycling list: it shows the numbers 0 to 99 from its first frame.
class SampleDynamicContentPanel : public DynamicContentPanel<int> {
public:
  static constexpr int kSampleEntries = 100;

  /// A panel with the sample list in it, made up like a screen of the game.
  static Kit::Widget Compose();

  Template sampleContentPrefab;

protected:
  void Start() override;
};

/// Puts the sample list on a canvas of its own in the open scene.
void ShowSampleDynamicContent();
