/*
 * Shows a simulated rewarded ad over the sample screen and shoots it 1.5 seconds in, with
 * simulation switched on before the ad manager is initialised.
 */
#include "Ferrow/services/ads/AdNetworkManager.h"
#include "Platform/services/AdMediation.h"
#include "gallery/Gallery.h"
#include "support/platform/Frames.h"
#include "support/sample/SampleScreen.h"

GALLERY_PAGE(SimulatedAd) {
  ShowSampleScreen();
  AdMediation::Simulate();
  AdNetworkManager& ads = AdNetworkManager::Instance();
  ads.AdNetworkInit("gallery");
  StepFrames(30);
  ads.ShowRewardAVIAd([](bool) {});
  StepSeconds(1.5f);
  gallery.Shoot("simulated_ad_playing");
}
