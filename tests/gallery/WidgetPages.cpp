/*
 * Draws two gallery pages and takes named shots of them: speech bubbles around targets on a mask,
 * and a top bar whose heart, coin and star panels pass through several states. Builder functions
 * describe the widgets, TemplateOf and Instantiate turn them into nodes, and the pages then feed
 * those nodes data. Frames are stepped between changes, so what a shot shows depends on the calls
 * and the time before it.
 */
#include "Ferrow/common/hud/CoinPanel.h"
#include "Ferrow/common/hud/HeartPanel.h"
#include "Ferrow/common/hud/StarPanel.h"
#include "Ferrow/common/ui/SpeechBubble.h"
#include "Platform/device/Screen.h"
#include "Platform/scene/Node.h"
#include "Platform/ui/kit/Compose.h"
#include "Platform/ui/kit/Kit.h"
#include "gallery/Gallery.h"
#include "support/platform/Frames.h"

using namespace Kit;
using LW::UI::DailySpringEventSpeechBubble;

namespace {

Widget BubbleBoard() { return Overlay(Backdrop(), Panel(Tone::Calm, Spacer()).Size(640, 940).At(Anchor::kCenter)); }

Widget Target() { return Icon("ui/star", 80); }

Widget TopBar() {
  return Overlay(Backdrop(),
                 SafeArea(Row(Embed<HeartPanel>("Hearts"), Embed<CoinPanel>("Coins"), Embed<StarPanel>("Stars"))
                              .Gap(Space::kTight)
                              .At(Anchor::kTop, {0, -12})));
}

}  // namespace

GALLERY_PAGE(SpeechBubbles) {
  // Targets in the upper half of the mask get bubbles below them, those in the lower half bubbles above; the side
  // follows from how close a target is to the mask's left or right edge.
  const std::pair<const char*, std::array<Vec2, 3>> shots[] = {
      {"speech_bubbles_below", {{{-240, 400}, {0, 200}, {240, 10}}}},
      {"speech_bubbles_above", {{{-240, -400}, {0, -200}, {240, -10}}}},
  };
  for (const auto& [name, spots] : shots) {
    Node& canvas = MakeCanvas("Canvas");
    TemplateOf("Board", BubbleBoard).Instantiate(&canvas);
    RectTransform& mask = RectTransform::Create("Mask", canvas);
    mask.SetSize({600, 900});
    StepFrames();
    for (const Vec2& spot : spots) {
      Node& target = TemplateOf("Target", Target).Instantiate(&mask.GetNode());
      RectTransform::Of(target).SetAnchoredPosition(spot);
      Node& node = TemplateOf<DailySpringEventSpeechBubble>("Bubble").Instantiate(&mask.GetNode());
      auto& bubble = *node.Get<DailySpringEventSpeechBubble>();
      node.SetActive(false);
      bubble.SetLocalize("SpeechBubble_DailyReward");
      bubble.Open(target, mask, false);
    }
    // Thirty frames for the bubbles to open, since one shot holds all three.
    StepFrames(30);
    gallery.Shoot(name);
    // Clears the board and steps a frame, so that the second shot starts without the first one's
    // bubbles.
    canvas.Destroy();
    StepFrames();
  }
}

GALLERY_PAGE(TopBarNotched) {
  Screen::SetSize({1080, 2400});
  Screen::SetSafeArea(Rect{0, 0, 1080, 2400 - 110});
  Node& bar = TemplateOf("TopBar", TopBar).Instantiate(&MakeCanvas("Canvas"));
  StepFrames();
  auto& coins = *bar.GetInChildren<CoinPanel>();
  auto& stars = *bar.GetInChildren<StarPanel>();
  auto& hearts = *bar.GetInChildren<HeartPanel>();
  stars.SetPreStarText(36);
  coins.SetTweenCoin(100, 1250, 0.5f);
  hearts.Show({.life = 3, .cap = 5, .remainLifeRecoverSecond = 754});
  // Halfway through the 0.5 second coin count from 100 to 1250, so the shot catches it under way;
  // the 0.5 second step after the shot carries it past its end.
  StepSeconds(0.25f);
  // One second less than before, as a running countdown would give: 12:34 becomes 12:33.
  hearts.Show({.life = 3, .cap = 5, .remainLifeRecoverSecond = 753});
  gallery.Shoot("top_bar_counting");
  StepSeconds(0.5f);
  hearts.Show({.life = 5, .cap = 5});
  StepFrames();
  gallery.Shoot("top_bar_full");
  hearts.Show({.life = 5, .cap = 5, .remainUnlimitedLifeSecond = 3540});
  StepFrames();
  gallery.Shoot("top_bar_unlimited");
}
