/*
 * The panel's Start hands a run of numbers and the card template to SetContent, and each card
 * writes its own number to its label in Refresh, whatever the flag says.
 */
#include "Larchway.Module.Template/utils/SampleDynamicContent.h"

#include <numeric>

#include "Platform/ui/Label.h"
#include "Platform/ui/kit/Compose.h"

void SampleDynamicContent::Refresh(bool) { textID->SetText(std::to_string(data)); }

void SampleDynamicContentPanel::Start() {
  std::vector<int> numbers(kSampleEntries);
  std::iota(numbers.begin(), numbers.end(), 0);
  SetContent(std::move(numbers), sampleContentPrefab, false);
}

void ShowSampleDynamicContent() {
  Kit::TemplateOf("SampleDynamicContentPanel", &SampleDynamicContentPanel::Compose)
      .Instantiate(&Kit::MakeCanvas("Canvas"));
}
