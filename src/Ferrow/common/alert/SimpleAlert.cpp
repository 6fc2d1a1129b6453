#include "Ferrow/common/alert/SimpleAlert.h"

#include "Ferrow/common/alert/UIAlert.h"
#include "Larchway.Module.Template/pool/ObjectGenerator.h"
#include "Larchway.Module.Template/resources/ResourceManager.h"
#include "Platform/ui/Canvas.h"

using Tamblin::Larchway::ResourceManager;

namespace {

constexpr const char* kTemplateKey = "UISimpleAlert.prefab";
/// The catalogue's label of the templates that ship inside the game.
constexpr const char* kBuiltInLabel = "Interface";

}  // namespace

void SimpleAlert::Awake() {
  MonoSingleton::Awake();
  if (Find() != this) return;
  Scenes::MakePersistent(GetNode());
  [[maybe_unused]] const Task<> load = LoadAssetAsync();
}

Task<> SimpleAlert::LoadAssetAsync() {
  // Only recorded locations load; the template is on the device, so this records it without fetching anything.
  co_await ResourceManager::DownloadAllInBackgroundAsync({kBuiltInLabel});
  originPrefab = co_await ResourceManager::LoadAssetAsync<Template>(kTemplateKey);
}

Task<> SimpleAlert::ShowAlert(Ref<Node> transform, std::string text, float yPos) {
  co_await Until([this] { return originPrefab != nullptr; });
  // The screen that asked may have gone meanwhile.
  if (!transform) co_return;

  Node* canvas = transform;
  while (canvas && !canvas->Get<Canvas>()) canvas = canvas->Parent();
  if (!canvas) throw std::invalid_argument(fmt::format("{} lies under no canvas", transform->name));

  UIAlert* alert = ObjectGenerator::Instance().GenerateObject<UIAlert>(*originPrefab, canvas);
  Node& node = alert->GetNode();
  node.SetLocalScale(1);
  node.SetLocalPosition({0, yPos, 0});
  alert->Init(std::move(text));
}
