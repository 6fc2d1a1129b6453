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
  /// Drawing keeps them in its order and puts the ones that joined or were moved since the last frame into their
  /// places; it walks the tree again only when too many did, or the order is stale for another reason.
  struct Drawn {
    /// More joins and moves than this between two frames, and a walk is cheaper; a world that is not drawn stops
    /// keeping them there.
    static constexpr size_t kMostNoted = 512;

    std::unordered_set<const Component*> members;
    /// Since the last frame, while the order is not stale. A joined one may have left again meanwhile.
    std::vector<const Component*> joined;
    std::vector<Ref<Node>> moved;
    bool isOrderStale = true;
    bool hasLeft = false;

    void MarkStale() {
      isOrderStale = true;
      joined.clear();
      moved.clear();
    }
  };

  /// Takes the component in or out of the drawn ones, after anything that may have changed whether it is active and
  /// enabled.
  void NoteDrawn(const Component& component);
  void ForgetDrawn(const Component& component);
  /// The node moved to another parent or place among its siblings.
  void NoteRearranged(Node& node);
  Drawn drawn;

  /// What `LastBefore` needs, for as long as the tree does not change.
  struct Search {
    /// Whether the component counts as one that is in its place.
    std::function<bool(const Component&)> isPlaced;
    /// Each node and component looked at costs one.
    int budget = 0;
  };
  /// The last component before `component` in the order of the scenes (the open one, then the persistent one; a
  /// node's own components before its children's, inactive nodes left out) that is in its place; null when there is
  /// none. Empty when the budget runs out, or when the component is in neither scene.
  std::optional<const Component*> LastBefore(const Component& component, Search& search) const;

private:
  static const Component* LastIn(const Node& node, Search& search);
  /// One more than the child's index among its parent's children.
  static size_t PlaceAmongSiblings(const Node& child, Search& search);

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
