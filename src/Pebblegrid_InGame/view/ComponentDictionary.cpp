#include "Pebblegrid_InGame/view/ComponentDictionary.h"

#include "Platform/scene/ComponentRegistry.h"

namespace Pebblegrid {

REGISTER_COMPONENT(ComponentDictionary);

Node* ComponentDictionary::operator[](std::string_view key) const { return objects.ValueOr(key); }

const Template& ComponentDictionary::GetEffect(std::string_view key) const {
  static const Template kNone;
  // The names of a view's effects mostly differ from their first letters on (a colour's burst and the next), which
  // are compared before the whole names.
  for (const auto& [name, effect] : effects)
    if (name.size() == key.size() && (key.empty() || name.front() == key.front()) && name == key) return effect;
  return kNone;
}

std::vector<Node*> ComponentDictionary::Objects() const {
  std::vector<Node*> parts;
  for (const auto& [name, part] : objects) parts.push_back(part);
  return parts;
}

std::vector<Template> ComponentDictionary::Effects() const {
  std::vector<Template> templates;
  for (const auto& [name, effect] : effects) templates.push_back(effect);
  return templates;
}

void ComponentDictionary::SetActiveOn(std::string_view key) const {
  if (Node* part = (*this)[key]) part->SetActive(true);
}

void ComponentDictionary::SetActiveOff(std::string_view key) const {
  if (Node* part = (*this)[key]) part->SetActive(false);
}

}  // namespace Pebblegrid
