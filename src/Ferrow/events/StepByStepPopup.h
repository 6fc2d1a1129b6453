#pragma once

#include <span>
#include <vector>

#include "Larchway.Module.Template/popup/Popup.h"
#include "Platform/core/Routine.h"
#include "Platform/scene/Node.h"
#include "Platform/ui/kit/Widget.h"

/// A popup that explains something in pictures that come in one after another, with arrows between them. A tap shows
/// them all at once; a close before they are all there is ignored.
class StepByStepPopup : public Popup {
public:
  /// One entrance: a step picture or an arrow of its index, then the pause before the next.
  struct Beat {
    bool isArrow;
    int index;
    float pause;
  };

  void OnPopupOpen() override;
  /// Closes only once every picture is there, and then runs `OnSequenceClosed`.
  void OnPopupClose() override;
  void OnClickBackKey() override { OnPopupClose(); }
  void OnClickBackBlock() override { OnTap(); }
  /// A tap before the end shows everything at once.
  void OnTap();

  std::vector<Ref<Node>> ObjSteps;
  std::vector<Ref<Node>> ObjArrows;
  bool isSkip = false;
  bool isEndCorutine = false;

protected:
  /// The steps, one picture and its words each, with an arrow after the first two.
  Kit::Widget StepRows(std::span<const char* const> icons, std::span<const char* const> terms);
  /// Starts the pictures again from none.
  void RestartSequence();
  /// The order and the pauses of the pictures.
  virtual std::span<const Beat> Beats() const = 0;
  virtual void OnSequenceClosed() {}

private:
  Routine Play();
  void ShowAll();
  RoutineHandle runningCoroutine;
};
