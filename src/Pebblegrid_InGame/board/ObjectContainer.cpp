/*
 * Builds the board's catalogue from the content templates once, on first request, and answers
 * which view belongs to a piece or cell. The main catalogue is read first, then each supplement is
 * merged into it, and the views are found by listing their folders. The `ViewOf` look-ups throw
 * when a kind has no view, while the `FindResource` ones give null.
 */
#include "Pebblegrid_InGame/board/ObjectContainer.h"

#include <filesystem>
#include "Pebblegrid_InGame/board/Block.h"
#include "Pebblegrid_InGame/board/BlockDataFactory.h"
#include "Pebblegrid_InGame/board/ResourceObject.h"
#include "Pebblegrid_InGame/board/Slot.h"
#include "Platform/core/OrderedMap.h"
#include "Platform/core/ProcessState.h"
#include "Platform/storage/Content.h"

namespace Pebblegrid {
namespace {

/// One file of `content/templates/catalogue/`.
struct Supplement {
  DictionaryOfActivate activates;
  DictionaryOfStringAndResourceInfo effects;
  DictionaryOfBoosterAndResourceInfo boosters;
  /// A remark for the reader.
  std::string note;

  DESCRIBE(Supplement, activates, effects, boosters, note)
};

// A key that is taken already is reported against `source`, the file being merged, whether the
// earlier entry came from the main catalogue or from another supplement.
template <class Table>
void AddEntries(Table& table, const Table& entries, const JsonReader& source) {
  for (const auto& [key, value] : entries)
    if (!table.TryAdd(key, value))
      source.Fail(fmt::format("\"{}\" is in the catalogue already", Platform::detail::KeyText(key)));
}

// The file's name is the key: `blocks/Gem.json` is stored under "Gem" and loaded as "blocks/Gem".
// So a view file must be named exactly as its kind's class name.
void FindViews(OrderedMap<std::string, Template>& views, const std::string& folder) {
  for (const std::string& path : Content::List("templates/" + folder, ".json")) {
    const std::string className = std::filesystem::path(path).stem();
    views[className] = Template::Load(folder + "/" + className);
  }
}

ObjectContainer ReadCatalogue() {
  auto catalogue = Read<ObjectContainer>(Content::ReadJson("templates/board/catalogue.json"));
  for (const std::string& path : Content::List("templates/catalogue", ".json")) {
    const JsonReader json = Content::ReadJson(path);
    const auto supplement = Read<Supplement>(json);
    AddEntries(catalogue.activates, supplement.activates, json);
    AddEntries(catalogue.effects, supplement.effects, json);
    AddEntries(catalogue.boosters, supplement.boosters, json);
  }
  // These two tables are not among the described fields, so the JSON does not fill them: the
  // folders do.
  FindViews(catalogue.blocks, "blocks");
  FindViews(catalogue.slots, "slots");
  return catalogue;
}

// An empty template counts as missing, so an absent entry and an empty one fail alike.
Template Required(Template view, const std::string& className) {
  if (!view) throw FormatError("the board's catalogue has no view for " + className);
  return view;
}

// Reads the component from the template's prototype, so no object is made for it.
const ResourceObject* ResourceOf(const Template& view) {
  return view ? view.Prototype().Get<ResourceObject>() : nullptr;
}

ProcessState<std::optional<ObjectContainer>> shipped;

}  // namespace

const ObjectContainer& ObjectContainer::Shipped() {
  // Assigned only after the whole read succeeds: if it throws, nothing is kept and the next call
  // reads again.
  if (!*shipped) *shipped = ReadCatalogue();
  return **shipped;
}

// The class's name is looked up once: every piece and cell made asks for its view. The entry found last is asked
// first, by the kind's name, so that an entry moved or replaced since is looked for again.
Template ObjectContainer::ViewOf(const Block& piece) const {
  const BlockKind& kind = piece.Kind();
  const std::string& className = kind.className;
  if (&kind == lastViewKind && lastViewAt < blocks.size())
    if (const auto& [name, view] = *(blocks.begin() + static_cast<std::ptrdiff_t>(lastViewAt)); name == className)
      return Required(view, className);
  const auto found = std::ranges::find(blocks, className, [](const auto& entry) -> const auto& { return entry.first; });
  if (found == blocks.end()) return Required({}, className);
  // Reached only when an entry was found, so a failed look-up leaves the remembered place as it
  // was.
  lastViewKind = &kind;
  lastViewAt = static_cast<size_t>(found - blocks.begin());
  return Required(found->second, className);
}

Template ObjectContainer::ViewOf(const Slot& cell) const {
  const std::string& className = cell.ClassName();
  return Required(slots.ValueOr(className), className);
}

const ResourceObject* ObjectContainer::FindResource(const Block& piece) const {
  return ResourceOf(blocks.GetValue(piece));
}

const ResourceObject* ObjectContainer::FindResource(const Slot& cell) const { return ResourceOf(slots.GetValue(cell)); }

}  // namespace Pebblegrid
