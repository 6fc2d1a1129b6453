/*
 * Opens the popup worded for a win or a loss, and on the button closes it and reports back through
 * onAgain.
 */
#include "Ferrow/sample/PopupSampleResult.h"

#include "Platform/animation/Tweens.h"
#include "Platform/audio/Audio.h"
#include "Platform/ui/Image.h"
#include "Platform/ui/LocalizedLabel.h"

namespace {

constexpr float kPunchSeconds = 0.5f;

}  // namespace

void PopupSampleResult::Show(bool isWon) {
  GetNode().SetActive(true);
  // The labels and the star are used unchecked, so Compose must have bound them before this runs.
  title->SetTerm(isWon ? "Sample_Won" : "Sample_Lost");
  description->SetTerm(isWon ? "Sample_WonDescription" : "Sample_LostDescription");
  star->isGrey = !isWon;
  Audio::PlaySound("popup_open");
  Tweens::PunchScale(star->GetNode(), Vec3(0.3f), kPunchSeconds);
}

void PopupSampleResult::OnClickAgain() {
  // Hidden before the event goes out, so the new go starts with the popup closed.
  GetNode().SetActive(false);
  onAgain.Raise();
}
