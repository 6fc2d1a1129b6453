#include "Pebblegrid_InGame/view/ComponentDictionary.h"

#include "Platform/scene/ComponentRegistry.h"

namespace Pebblegrid {

REGISTER_COMPONENT(ComponentDictionary);

Node* ComponentDictionary::operator[](std::string_view key) const { return objects.ValueOr(key); }

const Template& ComponentDictionary::GetEffect(std::string_view key) const {
  static const Template kNone;
  const Template* found = effects.Find(key);
  return found ? *found : kNone;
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
