/*
 * Steps simulated frames over the loading singleton and reads its canvas group's alpha after each
 * stretch. The fade-in follows game time and the fade-out real time, so the tests set the time
 * scale to zero to tell the two apart. IsLoading turns true with the first show and stays so until
 * the fade-out has ended; a show in between changes the text and leaves the running fade alone.
 */
#include "Larchway.Module.Template/loading/Loading.h"

#include <gmock/gmock.h>

#include "Platform/core/Time.h"
#include "Platform/ui/CanvasGroup.h"
#include "Platform/ui/Label.h"
#include "support/platform/Frames.h"

namespace {

/// The overlay that a manager made on demand builds for itself.
class LoadingOverlay : public testing::Test {
protected:
  float Alpha() const { return loading.loadingUI->alpha; }

  Loading& loading = Loading::Instance();
};

TEST_F(LoadingOverlay, FadesInOverGameTimeAndASecondShowOnlyReplacesTheText) {
  EXPECT_FALSE(loading.IsLoading());
  loading.ShowLoading("Connecting");
  EXPECT_TRUE(loading.IsLoading());
  EXPECT_EQ(Alpha(), 0);
  StepSeconds(Loading::kFadeInSeconds / 2);
  const float halfWay = Alpha();
  EXPECT_GT(halfWay, 0.2f);

  loading.ShowLoading("Buying");
  EXPECT_EQ(loading.loadingText->Text(), "Buying");
  EXPECT_EQ(Alpha(), halfWay);
  // The second show did not restart the fade, so the remaining half is enough; the extra 0.05 s
  // absorbs frame rounding.
  StepSeconds(Loading::kFadeInSeconds / 2 + 0.05f);
  EXPECT_EQ(Alpha(), 1);
}

TEST_F(LoadingOverlay, DoesNotFadeInWhileTheGameIsPaused) {
  Time::SetScale(0);
  loading.ShowLoading();
  StepSeconds(Loading::kFadeInSeconds * 2);
  EXPECT_EQ(Alpha(), 0);
  EXPECT_TRUE(loading.IsLoading());
}

TEST_F(LoadingOverlay, FadesOutInRealTimeInProportionToItsAlpha) {
  loading.ShowLoading();
  StepSeconds(Loading::kFadeInSeconds + 0.05f);
  Time::SetScale(0);
  loading.HideLoading();
  // From full alpha the fade-out needs the whole of kFadeOutSeconds, so three quarters of it leave
  // the overlay up.
  StepSeconds(Loading::kFadeOutSeconds * 0.75f);
  EXPECT_TRUE(loading.IsLoading());
  StepSeconds(Loading::kFadeOutSeconds * 0.25f + 0.05f);
  EXPECT_FALSE(loading.IsLoading());
  Time::SetScale(1);

  // Hidden just after it began, it goes almost at once.
  loading.ShowLoading();
  StepFrames();
  loading.HideLoading();
  StepFrames(2);
  EXPECT_FALSE(loading.IsLoading());

  loading.HideLoading();
  EXPECT_FALSE(loading.IsLoading());
}

TEST_F(LoadingOverlay, AShowDuringTheFadeOutChangesOnlyTheTextAndTheOverlayStillGoes) {
  loading.ShowLoading();
  StepSeconds(Loading::kFadeInSeconds + 0.05f);
  loading.HideLoading();
  StepFrames(3);
  const float fading = Alpha();
  loading.ShowLoading("Once more");
  EXPECT_TRUE(loading.IsLoading());
  EXPECT_EQ(loading.loadingText->Text(), "Once more");
  EXPECT_EQ(Alpha(), fading);
  StepSeconds(Loading::kFadeOutSeconds);
  EXPECT_FALSE(loading.IsLoading());
}

}  // namespace
