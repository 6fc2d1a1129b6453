#pragma once

#include <array>
#include <deque>
#include <functional>
#include <span>
#include <unordered_map>
#include <vector>

#include "Pebblegrid_InGame/board/MonoSingleton.h"
#include "Platform/scene/Node.h"
#include "Platform/scene/Template.h"

namespace Pebblegrid {

/// The board's pool of pieces, views and effects. Giving an object back stops its routines and tweens and empties every
/// `Lease` of it.
class ObjectGenerator : public MonoSingleton<ObjectGenerator> {
public:
  /// Makes sure that at least `count` of the template are idle.
  void GenerateInAdvance(const Template& origin, int count);
  /// Makes room in the records for so many objects more than there are, before a burst of making: a level start of
  /// 32 a side makes some eight thousand, and the records grew step by step to hold them, each step moving every one.
  /// They count as live ones for `ForgetDestroyedObjects`.
  void ExpectMore(int count);
  /// Clones the template ahead of need, until the idle objects and the clones kept ready are `count`, for a burst that
  /// will take more than are idle. What a take hands out does not change: a clone kept ready only stands in for the one
  /// that a take finding none idle would make then, so the idle ones still go first and in their order. A template that
  /// fails to build is logged here and fails again at the take.
  void MakeReady(const Template& origin, int count);
  /// Hands out idle objects of the template ahead of need, until `count` are so held, switched on under a node of the
  /// pool's own: for a template whose root draws, ticks and plays nothing by itself, of which hundreds are taken in
  /// one frame. The next takes of the template get them first and in their order, so what a take hands out does not
  /// change; a take of one only moves it under its parent. Only idle objects are taken so; the rest are made at their
  /// take, as before. Those never taken go back to the front of the idle ones when everything is taken back.
  void TakeAhead(const Template& origin, int count);
  /// Moves those handed out ahead, in their order, under the parents named (one each; null skips a parent), where
  /// they still draw nothing, for the takes into those parents, which then only set their places. For the blasts of
  /// the bombs that a colour special sets off, hundreds in one frame, placed in their cells the frame before. A take
  /// into a parent with none placed gets what it would have got of the rest. The caller sends back those left untaken
  /// with `TakeBackPlaced`.
  void PlaceAhead(const Template& origin, std::span<Node* const> parents);
  /// Makes those placed and still untaken ones handed out ahead again, under the pool's node.
  void TakeBackPlaced(const Template& origin);
  /// An active object at its parent's origin, with the template's scale and rotation. Null for no template.
  Node* GenerateObject(const Template& origin, Node* parent = nullptr);
  template <class T>
  T* GenerateObject(const Template& origin, Node* parent = nullptr) {
    Node* object = GenerateObject(origin, parent);
    return object ? object->Get<T>() : nullptr;
  }
  /// For a template that must have the component; throws a `FormatError` if it does not.
  template <class T>
  T& Take(const Template& origin, Node& parent) {
    if (T* component = GenerateObject<T>(origin, &parent)) return *component;
    throw FormatError(fmt::format("the template \"{}\" has no {}", origin ? origin.Name() : "", TypeName(typeid(T))));
  }

  /// How many of the objects given back for the next frame the pool parks in a frame of its own accord. The bombs of a
  /// colour special give back some four hundred at once, and the falls into their cells begin two frames later, the
  /// heaviest of the falls: at 128 a frame, the parking was a quarter of that frame's work, while the frames after the
  /// falls have room. The sixteen hundred pieces and views that the bombs' blasts end are still parked within half a
  /// second.
  static constexpr int kParkedPerFrame = 64;
  /// When a given-back object leaves its parent for the pool's keeping.
  enum class Parking {
    Now,
    /// From the next frame's Update pass on, at the pool's turn (after input, results, the fixed steps and the Updates
    /// listed before it), at most `kParkedPerFrame` a frame in the order they came back, or sooner once a take of its
    /// template reaches it, more are made for it in advance, or one of its template or one that it waits in is given
    /// back at once (`ParkWhatGoesBefore`): for the pieces, views and effects that a blast gives back, well over a
    /// thousand in one frame, of which the move is a good part. Meanwhile it stays switched off where it was, so
    /// nothing it draws, ticks or plays differs, and it counts as idle, so what the pool hands out does not either;
    /// code that walks or counts that parent's children parks them first (`ParkReturned`).
    NextFrame,
    /// As `NextFrame`, but an object that is on is veiled (`Veil`) rather than switched off, and moved at once under
    /// a node of the pool's own that stays on, so that switching its old parent off does not reach it: it is switched
    /// off as it is parked. For the views of the pieces that a blast ends, which draw nothing from then on and run no
    /// routine; their animators play on, unseen, until then.
    Later,
    /// As `Later`, but the object is veiled where it is, under a parent that stays on until it is parked (code that
    /// walks or counts that parent's children parks them first, as for `NextFrame`), and the pool's objects handed out
    /// under it go back with it, each veiled where it is and parked just before it; anything else under it is
    /// switched off and destroyed. For a piece that leaves its cell and its views: a blast gives back hundreds in a
    /// frame, and moving each view out of its piece cost about as much as switching the piece off.
    InPlace,
  };
  /// Gives an object back, or destroys one that the pool did not make. A use that has already ended changes nothing.
  /// Every `Lease` of it is emptied at once, and it is switched off at once unless it goes back `Later` or `InPlace`.
  void UnActiveObject(const Lease<Node>& use, Parking parking = Parking::Now);
  /// The same for an object in hand, whose use is the present one: a blast gives back hundreds of pieces and views in
  /// a frame, and making a lease of each only to read it back reached into its handle every time.
  void UnActiveObject(Node& object, Parking parking = Parking::Now);
  /// How many returns ahead of an object's own `FetchReturnAhead` begins to fetch for it.
  static constexpr int kReturnsFetchedAhead = 6;
  /// Fetches what giving back an object in place will read, one link further the nearer its return comes: called
  /// `kReturnsFetchedAhead` returns ahead, its node and its record; half as many ahead, its parts and its first child's
  /// node and record; one ahead, that child's parts. Each step finds its addresses in what the one before fetched, and
  /// in the lists of parts and children that the nodes point to, which are read unfetched. A colour special's bombs go
  /// back by the hundred in one step, each piece and view gone cold since it left and each line found through another,
  /// so one return after another waited for memory in turn; fetched so, the waits of several returns overlap. Only
  /// hints: nothing is changed or kept, and other calls do nothing.
  void FetchReturnAhead(const Node& object, int returnsAhead) const;
  /// Moves what was given back for the next frame into the pool's keeping now, in the order it came back.
  void ParkReturned();
  /// Stops an object that the pool handed out from drawing, and stops its routines, without switching it off: a blast
  /// hides the views of well over a thousand pieces in a frame, and switching one off runs the hooks of every part of
  /// it. Nothing under it draws from then on, though it stays on, until it is switched off: its return with
  /// `Parking::Later` leaves that to the pool's later frames, as it does the parking; any other return switches it off
  /// at once. An object that the pool did not make, or that is not on, is switched off.
  void Veil(Node& object);
  /// Empty for an object that the pool did not make.
  Template GetOriginObject(const Node* object) const;
  int IdleCount(const Template& origin) const;

  /// Takes back everything that is handed out, except in the persistent scene.
  void ReturnActivatingObjects();
  /// Destroys everything that the pool has made.
  void Clear();
  /// Drops the records of objects that were destroyed instead of given back, once they may be as many as the live
  /// ones: a record of a destroyed object is never read, and walking them all at every level start would cost a look
  /// at every object that the pool has made.
  void ForgetDestroyedObjects();

private:
  void Update() override;

  /// A node of a template, in the order of `Node::Walk`, as a veil finds it: so many parts and children, and one bit
  /// for each part that draws. An object of the template that has them is veiled without asking each part its class.
  struct VeilStep {
    std::uint32_t drawn = 0;
    std::uint16_t parts = 0;
    std::uint16_t children = 0;
  };
  struct Placed {
    const Node* parent = nullptr;
    Ref<Node> object;
  };
  struct Shelf {
    Template origin;
    /// The inactive parent of the idle objects.
    Ref<Node> holder;
    std::deque<Ref<Node>> idle;
    /// The holder's bins in the order that they fill: the idle objects leave the oldest first. They live as long as
    /// the holder, which only the pool's own node or `Clear` destroys.
    std::deque<Node*> bins;
    /// Clones made ahead of need, not yet the pool's objects.
    std::vector<Ref<Node>> ready;
    /// Of the objects given back and not yet parked, how many are this shelf's.
    int returnedCount = 0;
    /// Handed out ahead of need, switched on under `aheadHolder`, first for the next takes.
    std::deque<Ref<Node>> ahead;
    /// Handed out ahead and placed under the parents of their takes (`PlaceAhead`), in their order; the first
    /// `placedTaken` of them are taken, and of the rest `placedLeft` are still placed, the others given back since.
    std::vector<Placed> placed;
    size_t placedTaken = 0;
    size_t placedLeft = 0;
    /// Where the prototype's parts that draw are, learnt at the template's first veil (`Veil`); empty for a
    /// template that is asked part by part.
    std::vector<VeilStep> veilPlan;
    bool isVeilPlanKnown = false;
    /// For a template of a few nodes and at most `kSheetParts` parts that draw: how many parts that draw it has, which
    /// a record's sheet keeps. None for one veiled by the walk alone.
    std::uint8_t sheetParts = 0;
    /// Its place in `shelves`, counted from 1.
    std::uint16_t at = 0;
  };
  /// As many as a record can name.
  static constexpr size_t kMostShelves = 0xFFFF;
  struct Returned {
    /// Not a handle: making one writes to the anchor that the object's handles share, a line of its own that a blast's
    /// return of hundreds of pieces with their views would touch for nothing else. Whether the object still stands is
    /// asked of its record at its parking (`StillStands`), which its serial tells from a later object's at its address.
    Node* object = nullptr;
    std::uint64_t serial : 46 = 0;
    /// Its shelf, as in its record.
    std::uint64_t shelfAt : 16 = 0;
    /// Its parts that `Veil` switched off, in `veiledParts`, when it was returned still on.
    std::int32_t veiledAt = -1;
    std::int32_t veiledCount = 0;
  };
  static_assert(sizeof(Returned) == 24);
  /// How many parts that draw a record's sheet keeps (`Record::Sheet`), and with how many nodes below the root.
  static constexpr size_t kSheetParts = 2;
  static constexpr size_t kSheetSize = 4;
  /// `Record::veiledAt` of an object that is not veiled, and of one veiled through its sheet.
  static constexpr std::int32_t kNotVeiled = -1;
  static constexpr std::int32_t kVeiledBySheet = -2;
  /// Kept to a cache line with its key (`Records`), so that no record straddles two: a blast looks up a few thousand
  /// in a frame, each in a cold part of the table.
  struct Record {
    Ref<Node> object;
    /// Counts up, so that the records can be walked in an order that does not depend on addresses. A thousand clones a
    /// frame at 60 frames a second would take some thirty years to reach the end of its bits.
    std::uint64_t serial : 46 = 0;
    /// The origin's shelf, by its place in `shelves` counted from 1, or 0 for none: kept so that a return needs no
    /// look-up.
    std::uint64_t shelfAt : 16 = 0;
    std::uint64_t isHandedOut : 1 = false;
    std::uint64_t hasSheet : 1 = false;
    /// The parts that `Veil` switched off, in `veiledParts`, while it is handed out and veiled; or `kVeiledBySheet`,
    /// and one bit for each part of the sheet that it switched off.
    std::int32_t veiledAt = kNotVeiled;
    std::int32_t veiledCount = 0;
    /// The object's parts that draw, in the order of the veil's walk, kept from its making for a template that has a
    /// sheet. A veil reaches them all at once from here, where the walk reaches each node only through its parent's
    /// list of children: a blast veils a thousand cold views in a frame, and the walk waits for each of those lines in
    /// turn. While the object keeps the shape that it was marked with at its making (`Node::KeepsMarkedShape`), none of
    /// them has gone, and the plain pointers are read, not the handles, whose anchors are more lines a view. The
    /// handles are for an object changed since: what they still name is what is left of the parts.
    struct Sheet {
      std::array<Component*, kSheetParts> parts{};
      std::array<Ref<Component>, kSheetParts> handles;
    } sheet;
  };
  /// The records by the address of their object, each in the table itself: a blast gives back thousands of objects in
  /// a frame, and a look-up here touches one place in memory where a map of linked nodes touches two or more.
  class Records {
  public:
    Record* Find(const Node* object);
    const Record* Find(const Node* object) const;
    /// Where a look-up of the object begins, for a fetch ahead of it.
    const void* HomeOf(const Node* object) const { return entries.empty() ? nullptr : &entries[Home(object)]; }
    /// An empty record for an address that has none. A later insertion may move every record.
    Record& operator[](const Node* object);
    /// Room for so many records in all without moving them again.
    void Reserve(size_t records);
    /// Keeps only the records for which `keep` holds.
    void KeepOnly(const std::function<bool(const Record&)>& keep);
    void Clear();
    size_t size() const { return count; }
    template <class F>
    void ForEach(F&& visit) const {
      for (const Entry& entry : entries)
        if (entry.key) visit(entry.record);
    }

  private:
    struct alignas(64) Entry {
      const Node* key = nullptr;
      Record record;
    };
    static_assert(sizeof(Entry) == 64);
    size_t Home(const Node* object) const;
    Entry* Slot(const Node* object);
    void Rebuild(size_t capacity);

    /// A power of two, at most half full; empty until the first record.
    std::vector<Entry> entries;
    size_t count = 0;
    /// What a hashed address is shifted right by to leave as many bits as the table's size has.
    int homeShift = 64;
  };

  Shelf& ShelfOf(const Template& origin);
  void TakeBackPlaced(Shelf& shelf);
  /// The next one placed under `parent`, taken, or null.
  static Node* TakePlaced(Shelf& shelf, const Node* parent);
  static std::ptrdiff_t Untaken(const Shelf& shelf) { return static_cast<std::ptrdiff_t>(shelf.placedLeft); }
  /// Drops a placed one that is given back before its take.
  static void ForgetPlaced(Shelf& shelf, const Node& object);
  /// The shelf of a record's origin; null for a record that has none.
  Shelf* ShelfOfRecord(const Record& record) const { return record.shelfAt ? shelves[record.shelfAt - 1] : nullptr; }
  /// The same, once it holds all that was given back to it: if it waits for some, everything waiting is parked, as a
  /// view waits under its piece.
  Shelf& ParkedShelfOf(const Template& origin);
  void Park(Node& object, Shelf& shelf);
  /// Parks, of what waits, what must be parked before an object given back at once: the earlier returns of its
  /// template, so that its idle ones stay in the order they came back, or, where one waits inside the object (a view
  /// under its piece), everything, so that the object does not carry it into its bin. The rest keeps to the budget.
  void ParkWhatGoesBefore(Node& object, const Shelf& shelf);
  /// Parks the oldest of what was given back for the next frame, switching it off first if it is veiled.
  void ParkOldest();
  /// Whether what was given back has not been destroyed since: its record is still the one it had.
  bool StillStands(const Returned& entry) const;
  /// Veils an object that the pool handed out, unless it is veiled already.
  void VeilOnce(Record& record, Node& object);
  void VeilHandedOut(Record& record, Node& object);
  /// Keeps a record's sheet, and marks the object's shape, for an object just made whose template has one.
  void FillSheet(Record& record, Node& object, Shelf& shelf);
  /// Veils through the record's sheet, where the object keeps the shape that it had at its making, so that the sheet
  /// holds every part of it that draws and no node of it runs routines; false, with nothing done, otherwise.
  bool VeilBySheet(Record& record, Node& object, const Shelf& shelf);
  /// Switches off a part of a veiled object, if it draws and is on.
  void VeilPart(Component& part);
  const std::vector<VeilStep>& VeilPlanOf(Shelf& shelf);
  /// Switches the veiled parts of an object on again, once the object is off.
  void Unveil(Node& object, std::int32_t at, std::int32_t count);
  /// The shelf's holder, made again if it was destroyed.
  Node& HolderOf(Shelf& shelf);
  /// The bin under the shelf's holder that an object given back, or made, goes into.
  Node& BinOf(Shelf& shelf);
  /// The bin, on, under `leavingHolder` that a veiled object given back for the next frame waits in.
  Node& LeavingBin();
  Node& Make(const Template& origin);
  Node* TakeIdle(Shelf& shelf);
  /// The objects of the live records in the order they were made.
  std::vector<Ref<Node>> LiveObjects() const;
  bool IsAnyReturned() const { return returnedFrom < returned.size(); }

  Records activedObjectList;
  /// Given back for the next frame, in the order they came, from `returnedFrom` on. A blast gives back a few thousand
  /// in a frame, parked a few hundred a frame: a list that keeps its room and is emptied once all are parked allocates
  /// nothing at either end, where a deque takes or frees a block every few.
  std::vector<Returned> returned;
  size_t returnedFrom = 0;
  /// The parts that `Veil` switched off, of the objects veiled and not yet parked; emptied once there are none.
  std::vector<Ref<Component>> veiledParts;
  /// How many objects are veiled, handed out or waiting to be parked.
  int veiledObjects = 0;
  /// The parent, on, of the veiled objects given back for the next frame, and its bins in the order that they fill.
  Ref<Node> leavingHolder;
  std::deque<Node*> leavingBins;
  std::unordered_map<Template, Shelf> unActiveObjectList;
  /// Its shelves in the order they were made, for the records to name by their place: a shelf stays where it is
  /// until `Clear`, which drops the records too.
  std::vector<Shelf*> shelves;
  /// The shelf that `ShelfOf` found last, or null.
  Shelf* lastShelf = nullptr;
  /// The inactive parent of the clones kept ready.
  Ref<Node> readyHolder;
  /// The active parent of the objects handed out ahead of need.
  Ref<Node> aheadHolder;
  std::uint64_t nextSerial = 0;
  /// How many records were left when the destroyed ones were last dropped, with the objects made since for which
  /// room was made ahead (`ExpectMore`), all alive when made.
  size_t recordsKept = 0;
};

}  // namespace Pebblegrid
