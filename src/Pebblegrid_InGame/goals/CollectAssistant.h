#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Pebblegrid_InGame/board/CrushInfo.h"
#include "Pebblegrid_InGame/goals/CollectInfo.h"

namespace Pebblegrid {

class CollectAnimation;

/// Takes the reports of collected pieces to whoever waits for their collect key, and flies their icons.
///
/// Every listener of a key hears every report. Of its collectors, the obstacles that absorb pieces, only the first
/// does.
class CollectAssistant : public Component {
public:
  using Callback = std::function<void(const CollectInfo&)>;

  /// Drops the flights and the waiting reports of an earlier play.
  void Initialize();

  /// Without a crush the report is delivered at once. With one it waits for the end of the frame, so that the pieces of
  /// one match can fly one after another.
  void Collect(const std::string& key, const CollectInfo& info, const std::optional<CrushInfo>& crush = {});
  void InvokeEvent(const std::string& key, const CollectInfo& info);
  void ActiveCollector(const std::string& key, const CollectInfo& info);

  /// Takes what `Event::Subscribe` takes: an owner and its method, or an owner and a callback.
  template <class... Listener>
  Subscription AddEvent(const std::string& key, Listener&&... listener) {
    ++changes;
    return eventData[key].Subscribe(std::forward<Listener>(listener)...);
  }
  /// Takes an owner, with or without its method.
  template <class... Listener>
  void RemoveEvent(const std::string& key, Listener&&... listener) {
    ++changes;
    eventData[key].Unsubscribe(std::forward<Listener>(listener)...);
  }
  void RemoveAllEvent();

  /// Queues the collector just behind the first one of a lower priority, or at the front when there is none.
  void AddCollector(const std::string& key, int priority, Lifetime owner, Callback ev);
  void RemoveCollector(const std::string& key, const Lifetime& owner);
  bool IsExistCollector(const std::string& key) const;
  void RemoveAllCollectors();

  /// Flies the piece's icon and calls `onEnd` when it lands. Once the game has stopped there is no flight and no call.
  CollectAnimation* PlayCollectAnimation(Vec3 origin, Vec3 target, const std::shared_ptr<Block>& piece, float delay,
                                         Action onEnd, CollectType type);
  CollectAnimation* PlayCollectAnimation(Vec3 origin, Vec3 target, Vec3 size, const std::shared_ptr<Block>& piece,
                                         float delay, Action onEnd, CollectType type);

  /// The parent of the flights.
  Ref<Node> collectParent;

  DESCRIBE(CollectAssistant, collectParent)

private:
  struct Collector {
    int priority = 0;
    Lifetime owner;
    Callback ev;
  };

  /// A key's event and collectors, null where it has none, as they stood when `changes` had this count.
  struct Listeners {
    const std::string* key = nullptr;
    const Event<const CollectInfo&>* event = nullptr;
    const std::vector<Collector>* collectors = nullptr;
    std::uint64_t changes = 0;
  };

  void LateUpdate() override;
  Listeners ListenersOf(const std::string& key) const;
  void Deliver(const std::string& key, const CollectInfo& info);
  void Deliver(const Listeners& listeners, const CollectInfo& info);
  void ActiveCollector(const Listeners& listeners, const CollectInfo& info);
  /// Passes over those whose owner is gone.
  static const Collector* FirstCollector(const std::vector<Collector>* queue);

  /// The first crush of this frame for each key, and the reports that wait for its end.
  OrderedMap<std::string, CrushInfo> dicEventCrushInfo;
  OrderedMap<std::string, std::vector<CollectInfo>> dicEventCollectInfo;
  std::map<std::string, Event<const CollectInfo&>> eventData;
  std::map<std::string, std::vector<Collector>> collectors;
  /// Counts the calls that may add or take out a key's event or collectors, which moves no other key's.
  std::uint64_t changes = 0;
};

}  // namespace Pebblegrid
