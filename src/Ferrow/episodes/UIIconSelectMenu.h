#pragma once

#include <vector>

#include "Ferrow/data/spec/SpecEpisodeRows.h"
#include "Platform/Prelude.h"
#include "Platform/core/Routine.h"
#include "Platform/scene/Node.h"
#include "Platform/ui/kit/Widget.h"

namespace Platform {
class Button;
class Image;
}  // namespace Platform

/// The choice of looks for a prop: one button per variation with its colour, the look saved before marked, a tap to
/// try a look on the room's prop and a save that pays a new build's stars once and hands the choice to the lobby.
class UIIconSelectMenu : public Component {
public:
  static constexpr int kMaxVariations = 4;

  Kit::Widget Compose();

  void ShowMenu(const SpecEpisodeJobData& data, bool isEditor);
  /// Chooses and previews variation `i`, from 1.
  void OnClickVariation(int i);
  void OnClickSaveProb();
  void OnClickVariation1() { OnClickVariation(1); }
  void OnClickVariation2() { OnClickVariation(2); }
  void OnClickVariation3() { OnClickVariation(3); }
  void OnClickVariation4() { OnClickVariation(4); }
  Routine Tutorial();
  void EndTutorial();
  /// Lifts a control above the lobby's tutorial panel on a canvas of its own that takes taps.
  void AddCanvas(Node& obj, bool isGraphy);
  void RemoveCanvas(Node& obj, bool isGraphy);

  SpecEpisodeJobData spedData;
  int currentLevel = 0;
  /// From 1; 0 while none is chosen.
  int variation = 0;
  bool isEditor = false;
  bool isClick = false;
  bool isTutirial = false;
  bool isTutorialDelay = false;

  Ref<Button> listBtn[kMaxVariations];
  Ref<Node> listImgClick[kMaxVariations];
  Ref<Image> imgIcon[kMaxVariations];
  Ref<Node> arrowDummy;
};
