#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Pebblegrid_InGame/board/BlockColor.h"
#include "Pebblegrid_InGame/board/CrushInfo.h"
#include "Pebblegrid_InGame/goals/CollectAnimation.h"
#include "Pebblegrid_InGame/goals/CollectInfo.h"
#include "Platform/core/Event.h"
#include "Platform/core/Routine.h"
#include "Platform/scene/Node.h"

namespace Pebblegrid {

class CollectAnimation;
struct ObjectContainer;
class ResourceObject;

/// Takes the reports of collected pieces to whoever waits for their collect key, and flies their icons.
///
/// Every listener of a key hears every report. Of its collectors, the obstacles that absorb pieces, only the first
/// does.
///
/// A blast can send hundreds of pieces of one key to the goal panel in one frame, more than anyone can follow. Of such
/// a frame's flights, a few show their icons; the others are not shown but keep the same clock, so each lands, and
/// calls its end, in the frame that it would have.
class CollectAssistant : public Component {
public:
  using Callback = std::function<void(const CollectInfo&)>;

  /// Drops the flights and the waiting reports of an earlier play.
  void Initialize();

  /// Without a crush the report is delivered at once. With one it waits for the end of the frame, so that the pieces of
  /// one match can fly one after another.
  void Collect(const std::string& key, CollectInfo&& info, const std::optional<CrushInfo>& crush = {});
  /// The report `CollectInfo(piece, position)` under the piece's own collect key, made where it waits: a blast reports
  /// hundreds of pieces in a frame. Null for no crush.
  void Collect(std::shared_ptr<Block> piece, Vec3 position, const CrushInfo* crush);
  /// The same under another key.
  void Collect(const std::string& key, std::shared_ptr<Block> piece, Vec3 position, const CrushInfo* crush);
  /// The report `CollectInfo(piece, view.Position())` under the key, delivered at once. It is made only if the key has
  /// listeners or collectors: a colour special's bombs report hundreds of pieces in a frame under a key that nobody
  /// hears, and their places would each be worked out for nothing.
  void CollectNow(const std::string& key, std::shared_ptr<Block> piece, const Node& view);
  /// Counts the rounds of delivery: the reports of one key that waited for the end of a frame are one round, a report
  /// delivered at once is a round of its own. Within a round nothing moves but what its listeners move.
  std::uint64_t DeliveryRound() const { return deliveryRound; }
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
  /// Null also for a flight that is not shown: it lands all the same.
  CollectAnimation* PlayCollectAnimation(Vec3 origin, Vec3 target, const std::shared_ptr<Block>& piece, float delay,
                                         Action onEnd, CollectType type);
  /// Flights may share their end: a blast flies hundreds of pieces to one goal in a frame, all with the same one.
  CollectAnimation* PlayCollectAnimation(Vec3 origin, Vec3 target, Vec3 size, const std::shared_ptr<Block>& piece,
                                         float delay, FlightEnd onEnd, CollectType type);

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

  /// A flight that lands without its icon being shown.
  struct UnseenFlight {
    FlightClock clock;
    FlightEnd onEnd;
  };

  void LateUpdate() override;
  /// The view of the piece's kind as its template has it. The reports of one round are mostly of one kind, whose view
  /// is looked up once.
  const ResourceObject* ViewOf(const ObjectContainer& catalogue, const Block& piece);
  /// Whether the next flight of the reports being delivered shows its icon; notes it as asked.
  bool ShowsNextFlight();
  /// Runs the clocks of one frame's unseen flights as each flight's own routine would, and calls their ends.
  Routine LandUnseen(std::vector<UnseenFlight> flights);
  Listeners ListenersOf(const std::string& key) const;
  /// Whether the key has listeners or collectors, which one report after another mostly asks of the same key.
  bool IsHeard(const std::string& key);
  void Deliver(const std::string& key, const CollectInfo& info);
  void Deliver(const Listeners& listeners, const CollectInfo& info);
  void ActiveCollector(const Listeners& listeners, const CollectInfo& info);
  /// Passes over those whose owner is gone.
  static const Collector* FirstCollector(const std::vector<Collector>* queue);

  /// A waiting report, a quarter of a `CollectInfo`: a blast writes thousands in a frame, and most are of keys that
  /// nobody hears. The whole report is made only as it is delivered.
  struct Report {
    BlockPtr block;
    Vec3 startPos;
    /// Into the list's `kinds` for a report of a hidden piece, or from `kWhole` on into its `whole` reports.
    std::uint32_t kind = 0;
  };
  static constexpr std::uint32_t kWhole = std::uint32_t(1) << 31;

  /// The reports of one key in the order they came.
  struct Reports {
    bool empty() const { return list.empty(); }
    void clear();
    /// Makes `into` the whole report of the one at `at`. Filled last with a report of the same kind (`filled`, which
    /// this updates), `into` keeps its key: a blast's reports are mostly of one kind. The list keeps its pieces until
    /// it is cleared.
    void Fill(size_t at, CollectInfo& into, std::uint32_t& filled) const;
    friend void swap(Reports& one, Reports& other) noexcept {
      one.list.swap(other.list);
      one.kinds.swap(other.kinds);
      one.whole.swap(other.whole);
    }

    std::vector<Report> list;
    /// What the pieces were when they were reported, each once: the pieces of one key are mostly of one kind.
    std::vector<BlockKey> kinds;
    /// The reports made whole by whoever reported them, with their own size, flight or delay.
    std::vector<CollectInfo> whole;
  };

  /// The reports of one key that wait for the end of the frame.
  struct Waiting {
    std::string key;
    /// The key's length and first letters (`KeyTag`).
    std::uint64_t tag = 0;
    /// Whether the first crush of this frame to report the key was a special's, whose pieces all fly at once.
    bool isSpecial = false;
    Reports reports;
    /// The room that the key's list being delivered had in an earlier play, until the key's place in `delivering` is
    /// made.
    Reports deliveryRoom;
  };

  /// A key's waiting reports, made on its first report since `Initialize`: keys are delivered in that order.
  Waiting& WaitingOf(const std::string& key);
  /// The list of the key's entry that a report with the crush joins.
  Reports& ListFor(Waiting& entry, const CrushInfo& crush);
  /// The letters of a key that its tag holds. The keys of pieces are a few letters long, the colours of one kind
  /// differing in the last, and those of up to this length are told apart by their tags alone.
  static constexpr size_t kTaggedLetters = 7;
  /// The length of a key and its first letters, to pick out a key's waiting reports with one comparison.
  static std::uint64_t KeyTag(const std::string& key);

  /// Where the last report of a plain piece of each colour went: its key's entry in `waiting` and its kind there, while
  /// the lists have not been taken away or emptied since (`listsTaken`). A blast reports a thousand plain pieces of a
  /// few colours in a frame, each of which would otherwise build its key and kind as texts to look them up.
  struct PlainReports {
    size_t entry = 0;
    std::uint32_t kind = 0;
    std::uint64_t listsTaken = UINT64_MAX;
  };
  /// Where the reports of a plain piece's colour went last; null for any other kind of piece.
  PlainReports* PlainReportsOf(const Block& piece);
  /// Makes the waiting report of a hidden piece under the key, and says where it went.
  PlainReports AddReport(const std::string& key, std::shared_ptr<Block> piece, Vec3 position, const CrushInfo& crush);

  /// The keys that have been reported, each with the reports of this frame. A key stays, with its list's room, once
  /// made: a blast reports hundreds of pieces of a few keys in every frame of its crushes.
  std::vector<Waiting> waiting;
  /// The key reported last among those of each group of tags: a match reports its pieces of one key one after another,
  /// a blast those of a few keys by turns.
  std::array<size_t, 8> recentWaiting{};
  bool isAnyWaiting = false;
  std::array<PlainReports, kBlockColorCount> plainReports;
  /// Counts the times that the waiting lists were taken away to be delivered, or emptied.
  std::uint64_t listsTaken = 0;
  /// The reports of each key being delivered, or delivered in the last frame, at the key's place in `waiting`: its
  /// list and this one trade places at each delivery, so each keeps the room of the key's largest frames. A delivered
  /// list keeps its pieces until the start of the next delivery. A blast delivers a thousand reports in its pieces'
  /// hiding frame, the heaviest of their crushes, and by the end of it each piece's count is cold again: letting go of
  /// it costs a fetch from memory there, and next to nothing a frame later. Most are held by their own objects for
  /// longer anyway; one held here alone lives until the next frame's late pass instead of this one's, and nothing
  /// tells: a piece's end stops nothing of its own.
  std::vector<Waiting> delivering;
  bool isDelivering = false;
  /// The two lists of each key of earlier plays, for the room that its largest frames made: a key of the next play
  /// takes its own, else any.
  struct SpareLists {
    std::string key;
    Reports waiting;
    Reports delivered;
  };
  std::vector<SpareLists> spareLists;
  /// While reports are delivered: one flight in this many shows its icon, and the flights asked for so far.
  size_t shownEvery = 1;
  size_t flightsAsked = 0;
  /// The report being delivered, filled anew from each waiting one: a frame delivers a few rounds of a few pieces.
  CollectInfo delivered{nullptr, BlockKey(), Vec3(0)};
  /// The unseen flights of the reports being delivered, which take off together at their end.
  std::vector<UnseenFlight> unseen;
  std::uint64_t deliveryRound = 0;
  /// The view that the flights of the round being delivered found last, and for which kind; nothing changes the
  /// catalogue within a round.
  struct FlightView {
    const ObjectContainer* catalogue = nullptr;
    const std::string* className = nullptr;
    const ResourceObject* view = nullptr;
  };
  FlightView flightView;
  std::map<std::string, Event<const CollectInfo&>> eventData;
  std::map<std::string, std::vector<Collector>> collectors;
  /// Counts the calls that may add or take out a key's event or collectors, which moves no other key's.
  std::uint64_t changes = 0;
  /// What `IsHeard` last answered, for which key, while `changes` had this count.
  struct Heard {
    std::string key;
    bool isHeard = false;
    std::uint64_t changes = UINT64_MAX;
  };
  Heard heard;
};

}  // namespace Pebblegrid
