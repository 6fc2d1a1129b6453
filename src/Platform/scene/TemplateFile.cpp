#include "Platform/scene/TemplateFile.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <nlohmann/json.hpp>

#include "Platform/core/ProcessState.h"
#include "Platform/scene/ComponentRegistry.h"
#include "Platform/storage/Content.h"

namespace Platform {
namespace {

constexpr int kMaxBaseDepth = 16;

ProcessState<std::map<std::string, JsonReader, std::less<>>> files;
/// The node whose components are being read, which paths start from.
ProcessState<Ref<Node>> readingNode;

/// Puts parameters in: a text that is just "${name}" becomes the value, whatever its type; elsewhere it is spelled out.
void Substitute(Json& tree, const Json::object_t& parameters) {
  if (tree.is_structured()) {
    for (Json& child : tree) Substitute(child, parameters);
    return;
  }
  // Most texts hold no marker at all, and one that has none gains none.
  if (!tree.is_string() || tree.get_ref<const std::string&>().find("${") == std::string::npos) return;
  std::string marker;
  for (const auto& [name, value] : parameters) {
    if (!tree.is_string()) return;
    marker.assign("${").append(name).append("}");
    std::string& text = tree.get_ref<std::string&>();
    if (text == marker) {
      tree = value;
      return;
    }
    size_t at = text.find(marker);
    if (at == text.npos) continue;
    const std::string spelled = value.is_string() ? value.get<std::string>() : value.dump();
    for (; at != text.npos; at = text.find(marker, at + spelled.size())) text.replace(at, marker.size(), spelled);
  }
}

/// Lays `changes` over `target` as a merge patch does: null removes, an object merges key by key, the rest replaces.
/// The values are moved in, not copied.
void Patch(Json& target, Json&& changes) {
  if (!changes.is_object()) {
    target = std::move(changes);
    return;
  }
  if (!target.is_object()) target = Json::object();
  for (auto& [key, value] : changes.get_ref<Json::object_t&>())
    if (value.is_null())
      target.erase(key);
    else
      Patch(target[key], std::move(value));
}

/// A node's name, or null for one without, which is what a child without a name is compared by.
const Json& NameOf(const Json& node) {
  static const Json none;
  const auto found = node.find("name");
  return found == node.end() ? none : *found;
}

/// Lays a node over its base: children of the same name and objects are merged, null removes, the rest replaces.
void Overlay(Json& base, Json&& changes) {
  for (auto& [key, value] : changes.get_ref<Json::object_t&>()) {
    if (key != "children" || !base.contains(key)) {
      if (value.is_null())
        base.erase(key);
      else
        Patch(base[key], std::move(value));
      continue;
    }
    Json& children = base[key];
    for (Json& child : value) {
      const auto same = child.contains("name")
                            ? std::find_if(children.begin(), children.end(),
                                           [&](const Json& other) { return NameOf(other) == NameOf(child); })
                            : children.end();
      if (same == children.end())
        children.push_back(std::move(child));
      else
        Overlay(*same, std::move(child));
    }
  }
}

/// Takes a member out of a node, or gives `otherwise` if it has none.
Json Take(Json& node, const char* key, Json otherwise) {
  const auto found = node.find(key);
  if (found == node.end()) return otherwise;
  Json taken = std::move(*found);
  node.erase(found);
  return taken;
}

/// The node with its parameters put in and its own and its children's bases merged in.
Json Expand(Json node, const Json& arguments, const JsonReader& origin, int depth) {
  if (!node.is_object()) origin.Fail("a node must be an object");
  if (depth > kMaxBaseDepth) origin.Fail("its bases form a circle");

  Json parameters = Take(node, "params", Json::object());
  if (!parameters.is_object() && !parameters.is_null()) origin.Fail("\"params\" must be an object");
  for (const auto& [name, value] : arguments.items()) {
    if (!parameters.contains(name)) origin.Fail(fmt::format("a base has no parameter \"{}\"", name));
    parameters[name] = value;
  }
  if (!parameters.empty()) Substitute(node, parameters.get_ref<const Json::object_t&>());

  if (const auto children = node.find("children"); children != node.end())
    for (Json& child : *children) child = Expand(std::move(child), Json::object(), origin, depth);
  const auto baseKey = node.find("base");
  if (baseKey == node.end()) return node;

  const JsonReader baseJson = TemplateFile::Open(baseKey->get<std::string>());
  node.erase(baseKey);
  const Json with = Take(node, "with", Json::object());
  Json base = Expand(baseJson.Tree(), with, origin, depth + 1);
  Overlay(base, std::move(node));
  return base;
}

#ifndef NDEBUG
/// The expansion as it was written first, copying every tree it touches; checked builds compare every template with it.
namespace byCopies {

void Substitute(Json& tree, const Json& parameters) {
  if (tree.is_structured())
    for (Json& child : tree) Substitute(child, parameters);
  if (!tree.is_string() || tree.get_ref<const std::string&>().find("${") == std::string::npos) return;
  for (const auto& [name, value] : parameters.items()) {
    if (!tree.is_string()) return;
    const std::string marker = "${" + name + "}";
    std::string& text = tree.get_ref<std::string&>();
    if (text == marker) {
      tree = value;
      return;
    }
    const std::string spelled = value.is_string() ? value.get<std::string>() : value.dump();
    for (size_t at = text.find(marker); at != text.npos; at = text.find(marker, at + spelled.size()))
      text.replace(at, marker.size(), spelled);
  }
}

void Overlay(Json& base, const Json& changes) {
  for (const auto& [key, value] : changes.items()) {
    if (key != "children" || !base.contains(key)) {
      base.merge_patch(Json{{key, value}});
      continue;
    }
    Json& children = base[key];
    for (const Json& child : value) {
      const auto same = std::find_if(children.begin(), children.end(), [&](const Json& other) {
        return child.contains("name") && other.value("name", Json()) == child["name"];
      });
      if (same == children.end())
        children.push_back(child);
      else
        Overlay(*same, child);
    }
  }
}

Json Expand(Json node, const Json& arguments, const JsonReader& origin, int depth) {
  if (!node.is_object()) origin.Fail("a node must be an object");
  if (depth > kMaxBaseDepth) origin.Fail("its bases form a circle");

  Json parameters = node.value("params", Json::object());
  for (const auto& [name, value] : arguments.items()) {
    if (!parameters.contains(name)) origin.Fail(fmt::format("a base has no parameter \"{}\"", name));
    parameters[name] = value;
  }
  node.erase("params");
  if (!parameters.empty()) Substitute(node, parameters);

  if (node.contains("children"))
    for (Json& child : node["children"]) child = Expand(std::move(child), Json::object(), origin, depth);
  if (!node.contains("base")) return node;

  const JsonReader baseJson = TemplateFile::Open(node["base"].get<std::string>());
  Json base = Expand(baseJson.Tree(), node.value("with", Json::object()), origin, depth + 1);
  node.erase("base");
  node.erase("with");
  Overlay(base, node);
  return base;
}

}  // namespace byCopies
#endif

struct UnreadComponent {
  Component* component;
  const ComponentRegistry::Entry* kind;
  JsonReader fields;
};

void Shape(const JsonReader& json, Node& node, std::vector<UnreadComponent>& unread) {
  // Children start on their parent's layer, wherever the key stands.
  if (const auto layer = json.Find("layer")) node.layer = static_cast<int>(layer->Integer(0, 31));
  if (const auto components = json.Find("components"))
    for (const auto& [type, fields] : components->Members()) {
      const ComponentRegistry::Entry* kind = ComponentRegistry::Find(type);
      if (!kind) fields.Fail("no such component");
      unread.push_back({&kind->add(node), kind, fields});
    }

  for (const auto& [key, value] : json.Members()) {
    if (key == "name") {
      node.name = value.Text();
    } else if (key == "tag") {
      node.tag = value.Text();
    } else if (key == "active") {
      node.SetActive(value.Bool());
    } else if (key == "position") {
      node.SetLocalPosition(Read<Vec3>(value));
    } else if (key == "rotation") {
      node.SetLocalRotation(Read<float>(value));
    } else if (key == "scale") {
      Vec3 scale(1);
      Read(value, scale);
      node.SetLocalScale(scale);
    } else if (key == "children") {
      for (const JsonReader& child : value.Elements()) Shape(child, node.AddChild(""), unread);
    } else if (key != "layer" && key != "components" && key != "note") {
      value.Fail("no such field");
    }
  }
}

}  // namespace

JsonReader TemplateFile::Open(std::string_view key) {
  const size_t hash = key.find('#');
  const std::string_view file = key.substr(0, hash);
  auto found = files->find(file);
  if (found == files->end())
    found = files->emplace(file, Content::ReadJson(fmt::format("templates/{}.json", file))).first;
  return hash == key.npos ? found->second : found->second[key.substr(hash + 1)];
}

void TemplateFile::Build(const JsonReader& json, Node& root) {
  Json tree;
  try {
    tree = Expand(json.Tree(), Json::object(), json, 0);
#ifndef NDEBUG
    if (const Json old = byCopies::Expand(json.Tree(), Json::object(), json, 0); old.dump() != tree.dump()) {
      fmt::print(stderr, "{}: the template expands to\n{}\nbut copying every tree gives\n{}\n", json.Where(),
                 tree.dump(), old.dump());
      std::abort();
    }
#endif
  } catch (const Json::exception& error) {
    json.Fail(error.what());
  }

  // The whole tree is there before any field is read, so a path may name any node of it.
  std::vector<UnreadComponent> unread;
  Shape(JsonReader(std::move(tree), json.Where(), JsonReader::UnknownKeys::Refuse), root, unread);
  const Ref<Node> outer = *readingNode;
  for (const auto& [component, kind, fields] : unread) {
    *readingNode = component->GetNode();
    kind->read(fields, *component);
  }
  *readingNode = outer;
}

Node& ResolveTemplatePath(const JsonReader& path) {
  Node* node = *readingNode ? (*readingNode)->Find(path.Text()) : nullptr;
  if (!node) path.Fail(fmt::format("no node at \"{}\"", path.Text()));
  return *node;
}

}  // namespace Platform
