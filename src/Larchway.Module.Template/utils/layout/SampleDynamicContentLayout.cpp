/*
 * Composes the widgets of the sample: the card for one entry, and the panel that holds the list in
 * a dialog. TuneSampleList joins the two by giving the panel the card's template, which the
 * panel's Start then passes on.
 */
#include "Larchway.Module.Template/list/layout/DynamicList.h"
#include "Larchway.Module.Template/utils/SampleDynamicContent.h"
#include "Platform/ui/kit/Compose.h"

using namespace Kit;

namespace {

// The card's width is the list's less the side padding set below: 512 - 14 - 14 = 484. Change them
// together.
constexpr Vec2 kCardSize{484, 112};
constexpr Vec2 kListSize{512, 800};

void TuneSampleList(SampleDynamicContentPanel& panel) {
  panel.sampleContentPrefab = TemplateOf<SampleDynamicContent>("SampleDynamicContent");
  panel.fillSize = true;
  panel.spacing = Space::kTight;
  panel.padding = {.left = 14, .right = 14, .top = 12, .bottom = 12};
}

}  // namespace

Widget SampleDynamicContent::Compose() {
  // Binding textID here gives Refresh the label that it writes the entry's number to.
  const Widget number =
      Plate(Tone::Calm, Number(Bind(textID)).Type(TypeSize::Heading).Outline(Tone::Calm)).Size(132, 88);
  const Widget words =
      Column(Heading(Term("SampleList_Entry")), Note(Term("SampleList_EntryNote"))).Gap(0).Gather(Anchor::kLeft);
  return Card(Row(number, words.Wide(), Icon("ui/star", 48))).Size(kCardSize.x, kCardSize.y);
}

Widget SampleDynamicContentPanel::Compose() {
  const auto list = DynamicList<SampleDynamicContentPanel>(Axis::Vertical)
                        .Name("SampleList")
                        .Tune<SampleDynamicContentPanel>(TuneSampleList);
  return Overlay(Backdrop(),
                 SafeArea(Dialog({.title = Term("SampleList_Title"), .dims = false}, Note(Term("SampleList_Hint")),
                                 Well(list.Size(kListSize.x, kListSize.y)))));
}
