#include "Platform/scene/Template.h"

#include <map>

#include "Platform/core/ProcessState.h"
#include "Platform/scene/TemplateFile.h"
#include "Platform/scene/World.h"

namespace Platform {

struct Template::Recipe {
  std::string name;
  Builder builder;
  /// A template from JSON is read once and cloned from then on. A builder runs for every instance, so that it may
  /// bind lambdas to what it builds.
  bool isCloned = false;
  Ref<Node> prototype{};

  /// The prototype is this recipe's alone. A template made afresh for every scene, as a layout's widget is, would
  /// otherwise leave one prototype behind at every level. The handle is empty once the world is gone.
  ~Recipe() {
    if (prototype) prototype->Destroy();
  }
};

namespace {

ProcessState<std::map<std::string, Template, std::less<>>> loaded;

/// Runs a builder on a new node, and leaves nothing behind if it throws.
void Fill(Node& root, const Template::Builder& builder) {
  try {
    builder(root);
  } catch (...) {
    root.Destroy();
    throw;
  }
}

}  // namespace

Template::Template(std::string name, Builder builder)
    : recipe(std::make_shared<Recipe>(std::move(name), std::move(builder))) {}

Template Template::Load(std::string_view key) {
  if (const auto found = loaded->find(key); found != loaded->end()) return found->second;
  const Template made(std::string(key.substr(key.find_last_of("/#") + 1)),
                      [key = std::string(key)](Node& root) { TemplateFile::Build(TemplateFile::Open(key), root); });
  made.recipe->isCloned = true;
  loaded->emplace(key, made);
  return made;
}

void ReadJson(const JsonReader& json, Template& value) {
  if (json.IsText()) {
    value = Template::Load(json.Text());
    return;
  }
  const std::optional<JsonReader> name = json.Find("name");
  value = Template(name ? name->Text() : "Unnamed", [json](Node& root) { TemplateFile::Build(json, root); });
  value.recipe->isCloned = true;
}

Template::Recipe& Template::GetRecipe() const {
  if (!recipe) throw std::logic_error("used an empty template");
  return *recipe;
}

const std::string& Template::Name() const { return GetRecipe().name; }

Node& Template::Prototype() const {
  Recipe& source = GetRecipe();
  if (!source.prototype) {
    Node& root = Node::Create(source.name, detail::World::Get().prototypes.get());
    Fill(root, source.builder);
    root.name = source.name;
    source.prototype = root;
  }
  return *source.prototype;
}

Node& Template::Instantiate(Node* parent) const {
  const Recipe& source = GetRecipe();
  if (source.isCloned) return Prototype().Clone(parent);
  Node& root = Node::CreateInactive(source.name, parent);
  Fill(root, source.builder);
  root.SetActive(true);
  return root;
}

}  // namespace Platform
