#pragma once

#include <functional>
#include <map>
#include <optional>
#include <unordered_set>

#include "Platform/scene/Node.h"

namespace Platform::detail {

/// Whether drawing needs to know of the component: a renderer or a mask. The renderer answers.
bool DrawsOrMasks(const Component& component);

/// The platform's bookkeeping for scenes: their roots, who runs in which hook, and what is about to be destroyed.
class World {
public:
  struct PendingLoad {
    std::string name;
    bool isHeld = false;
  };

  static World& Get();
  World();
  ~World();

  void SetListed(Component& component, Tick tick, bool isListed);
  void QueueStart(Component& component) { unstarted.emplace_back(component); }
  /// Starts the components that have not started, then runs the hook of all that were listed when it began.
  void Run(Tick tick);

  void Doom(Node& node) { doomedNodes.emplace_back(node); }
  void Doom(Component& component) { doomedComponents.emplace_back(component); }
  void DestroyDoomed();
  void DestroyEverything();

  void ActivateLoadedScene();
  void ReplaceScene(const std::string& name);

  std::unique_ptr<Node> active;
  std::unique_ptr<Node> persistent;
  /// Never active: holds the prototypes of templates.
  std::unique_ptr<Node> prototypes;
  std::map<std::string, std::function<void(Node&)>, std::less<>> builders;
  std::optional<PendingLoad> pendingLoad;

  /// The renderers and masks that are active and enabled, kept so that drawing a frame need not walk every component.
  /// Drawing keeps them in its order, and walks the tree again only when one joins or a node is moved among them.
  struct Drawn {
    std::unordered_set<const Component*> members;
    bool isOrderStale = true;
    bool hasLeft = false;
  };

  /// Takes the component in or out of the drawn ones, after anything that may have changed whether it is active and
  /// enabled.
  void NoteDrawn(const Component& component);
  void ForgetDrawn(const Component& component);
  /// A node moved to another parent or place among its siblings.
  void NoteRearranged() { drawn.isOrderStale = true; }
  Drawn drawn;

private:
  struct TickList {
    /// A component that left is null until the end of the next pass.
    std::vector<Component*> components;
    bool hasGaps = false;
  };

  void RunStarts();
  void Retire(Component& component);
  void Retire(Node& node);
  void Empty(Node& root);

  std::array<TickList, kTickCount> ticks;
  std::vector<Ref<Component>> unstarted;
  std::vector<Ref<Node>> doomedNodes;
  std::vector<Ref<Component>> doomedComponents;
};

}  // namespace Platform::detail
