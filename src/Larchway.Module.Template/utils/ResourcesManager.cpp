/*
 * Resolves a path to a template's prototype and keeps a reference to it by path. LoadNode tries
 * the cache first, then has the path checked and loaded, and remembers only a success, so a path
 * that failed is looked up again on the next call.
 */
#include "Larchway.Module.Template/utils/ResourcesManager.h"

#include <map>

#include "Platform/core/Log.h"
#include "Platform/core/ProcessState.h"
#include "Platform/scene/Template.h"
#include "Platform/scene/TemplateFile.h"
#include "Platform/storage/Content.h"

namespace {

// A reference here may outlive its node, so a listed path can still give null. The transparent
// comparison lets a string_view be looked up without building a string.
ProcessState<std::map<std::string, Ref<Node>, std::less<>>> cache;

/// Whether the path names a template, without reading outside the templates' folder.
bool NamesTemplate(std::string_view path) {
  // "board/effects#Swap" is checked as the file "board/effects" and the entry "Swap" in it.
  // Without a hash, the whole path is the file.
  const size_t hash = path.find('#');
  const std::string_view file = path.substr(0, hash);
  if (!IsContainedPath(file) || !Content::Exists(fmt::format("templates/{}.json", file))) return false;
  return hash == path.npos || TemplateFile::Open(file).Find(path.substr(hash + 1)).has_value();
}

}  // namespace

namespace ResourcesManager {

Node* LoadNodeFromCache(std::string_view path) {
  const auto found = cache->find(path);
  return found == cache->end() ? nullptr : found->second.Get();
}

namespace detail {

Node* Find(std::string_view path) {
  if (path.empty()) return nullptr;
  if (!IsContainedPath(path)) {
    Log::Warning("Refused the resource path \"{}\", which leaves the content folder", path);
    return nullptr;
  }
  return NamesTemplate(path) ? &Template::Load(path).Prototype() : nullptr;
}

void Remember(std::string_view path, Node& node) {
  // A cached node that has gone is replaced rather than listed twice.
  (*cache)[std::string(path)] = node;
}

}  // namespace detail

Node* LoadNode(std::string_view path) {
  if (Node* cached = LoadNodeFromCache(path)) return cached;
  Node* node = detail::Find(path);
  if (node) detail::Remember(path, *node);
  return node;
}

void Unload(std::string_view path) {
  if (const auto found = cache->find(path); found != cache->end()) cache->erase(found);
}

void UnloadAll() { cache->clear(); }

}  // namespace ResourcesManager
