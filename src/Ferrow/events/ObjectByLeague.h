#pragma once

#include <vector>

#include "Platform/Prelude.h"
#include "Platform/scene/Node.h"

/// Shows its objects only while the player is in a league: the league's own marks on a screen that both the story
/// and the league use. The owner refreshes it when the league state changes; it refreshes itself when enabled.
class ObjectByLeague : public Component {
public:
  void Refresh();

  std::vector<Ref<Node>> objects;

private:
  void OnEnable() override;
};
