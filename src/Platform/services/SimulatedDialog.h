#pragma once

#include <string>

#include "Platform/core/Describe.h"
#include "Platform/core/Task.h"
#include "Platform/scene/Component.h"
#include "Platform/ui/kit/Widget.h"

namespace Platform {

class Image;
class Label;

/// How a service that the player sees ended: as asked, dismissed by the player, or with an error.
DESCRIBED_ENUM(ServiceOutcome, Succeeded, Cancelled, Failed)

/// A canvas for what a stand-in shows: above every popup of the game and the loading overlay, and kept across scene
/// changes. Destroying the canvas removes what it holds.
Node& MakeSimulatedServiceCanvas(std::string name);

/// What a stand-in shows where the player would see an outside service: a plain dialog that says it is simulated and
/// lets the player pick the outcome. Its buttons are "Succeed", "Cancel" and "Fail".
class SimulatedDialog : public Component {
public:
  /// Opens over every screen and survives scene changes. The terms are the dialog's title and message; the pictogram
  /// is the sprite id of what the service is about, such as a star for a rating sheet.
  static Task<ServiceOutcome> Show(std::string_view titleTerm, std::string_view messageTerm,
                                   std::string_view pictogram);
  /// The same with a message already put into words, such as one that names a product and its price.
  static Task<ServiceOutcome> ShowText(std::string_view titleTerm, std::string messageText, std::string_view pictogram);

  Kit::Widget Compose();

private:
  void OnClickSucceed() { Answer(ServiceOutcome::Succeeded); }
  void OnClickCancel() { Answer(ServiceOutcome::Cancelled); }
  void OnClickFail() { Answer(ServiceOutcome::Failed); }
  void Answer(ServiceOutcome outcome);

  TaskSource<ServiceOutcome> answer;
  Ref<Image> imgPictogram;
  Ref<Label> txtTitle;
  Ref<Label> txtMessage;
};

}  // namespace Platform
