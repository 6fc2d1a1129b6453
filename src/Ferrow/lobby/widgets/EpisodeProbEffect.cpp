#include "Ferrow/lobby/widgets/EpisodeProbEffect.h"

#include <string>

#include "Platform/scene/ComponentRegistry.h"

REGISTER_COMPONENT(EpisodeProbEffect);

void EpisodeProbEffect::ActiveOnEffect(int idx) {
  // A list whose names skip a number may name idx + 1 without having an effect at idx.
  if (!FindName(idx + 1) || idx < 0 || idx >= static_cast<int>(effect.size())) return;
  for (const Ref<Node>& each : effect)
    if (each) each->SetActive(false);
  if (const Ref<Node>& chosen = effect[static_cast<std::size_t>(idx)]) chosen->SetActive(true);
}

bool EpisodeProbEffect::FindName(int idx) const {
  const std::string name = std::to_string(idx);
  for (const Ref<Node>& each : effect)
    if (each && each->name == name) return true;
  return false;
}
