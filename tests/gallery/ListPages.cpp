/*
 * Pictures the dynamic list in two settings: the sample panel, with its own content and then with
 * ten thousand entries, and a horizontal track of cards, scrolled and then snapped. Both pages
 * feed the panel plain indices together with the prefab that draws an entry. Frames are stepped
 * after new content is set and before the panel is scrolled.
 */
#include <numeric>

#include "Larchway.Module.Template/list/layout/DynamicList.h"
#include "Larchway.Module.Template/utils/SampleDynamicContent.h"
#include "Platform/scene/Node.h"
#include "Platform/scene/Scenes.h"
#include "Platform/ui/kit/Compose.h"
#include "gallery/Gallery.h"
#include "support/platform/Frames.h"

using namespace Kit;

namespace {

constexpr int kLongList = 10'000;
constexpr const char* kTreats[] = {"emoji/🍓", "emoji/🍋", "emoji/🍇", "emoji/🍑", "emoji/🍒", "emoji/🥝"};

/// A stage of a horizontal track, as the event tracks show them.
class StageCard : public DynamicContent<int> {
public:
  // Bind fills the two references that Refresh uses without a check, so a card has to be composed
  // before it receives data.
  Widget Compose() {
    return Card(Column(Icon("", 120).Bind(icon), Number(Bind(number)).Type(TypeSize::Title).Outline(Tone::Warm)))
        .Size(240, 320);
  }

  Ref<Image> icon;
  Ref<Label> number;

protected:
  // The data is a zero-based index, while the label counts from one. The icons repeat after six:
  // index 7 reads "8" and shows kTreats[1].
  void Refresh(bool) override {
    number->SetText(std::to_string(data + 1));
    icon->SetSprite(Sprite::Load(kTreats[data % std::size(kTreats)]));
  }
};

std::vector<int> Numbers(int count) {
  std::vector<int> numbers(count);
  std::iota(numbers.begin(), numbers.end(), 0);
  return numbers;
}

Widget Track() {
  // Only isSnap is set here; the page turns on isSnapAble itself, after it has taken the picture
  // between two stages.
  const auto tune = [](DynamicContentPanel<int>& panel) {
    panel.spacing = Space::kNormal;
    panel.padding = {.left = 12, .right = 12};
    panel.isSnap = true;
    panel.shrinkScale = 0.8f;
  };
  return Overlay(Backdrop(), SafeArea(Dialog({.title = Verbatim("Sweet Road"), .tone = Tone::Special, .dims = false},
                                             Well(DynamicList<DynamicContentPanel<int>>(Axis::Horizontal)
                                                      .Tune<DynamicContentPanel<int>>(tune)
                                                      .Size(600, 360)))));
}

}  // namespace

GALLERY_PAGE(SampleList) {
  ShowSampleDynamicContent();
  StepFrames(3);
  gallery.Shoot("list_sample");

  auto& panel = *Scenes::Find<SampleDynamicContentPanel>();
  panel.SetContent(Numbers(kLongList), panel.sampleContentPrefab, false);
  StepFrames(2);
  panel.FocusItem(kLongList / 2);
  StepFrames(3);
  gallery.Shoot("list_10000_middle");
}

GALLERY_PAGE(SnappingTrack) {
  // The node stays inactive until the whole track is composed beneath it, then becomes active in
  // one go.
  Node& root = Node::CreateInactive("Track", &MakeCanvas("Canvas"));
  Kit::Compose(root, Track);
  root.SetActive(true);
  auto& panel = *root.GetInChildren<DynamicContentPanel<int>>();
  panel.SetContent(Numbers(30), TemplateOf<StageCard>("StageCard"), false);
  StepFrames(2);
  // Between two stages, then snapped onto the nearer one.
  panel.contentPanel->SetAnchoredPosition({-3.4f * (240 + Space::kNormal), 0});
  StepFrames();
  gallery.Shoot("list_track_scrolled");
  panel.isSnapAble = true;
  // The content moves by one more unit once snapping is allowed, and 0.6 seconds pass before the
  // picture so that the track can settle.
  panel.contentPanel->SetAnchoredPosition(panel.contentPanel->AnchoredPosition() + Vec2(-1, 0));
  StepSeconds(0.6f);
  gallery.Shoot("list_track_snapped");
}
