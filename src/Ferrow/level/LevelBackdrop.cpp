#include "Ferrow/level/LevelBackdrop.h"

#include "Ferrow/common/ui/ScreenShot.h"
#include "Pebblegrid_InGame/view/BoardBackdrop.h"
#include "Pebblegrid_InGame/view/BoardScene.h"
#include "Platform/scene/Template.h"

LevelBackdrop::Parts LevelBackdrop::Build(Node& boardScene) {
  // Both cover the whole screen, so the board's own would only cost a fill.
  if (auto* plain = boardScene.GetInChildren<Pebblegrid::BoardBackdrop>()) plain->GetNode().SetActive(false);
  Node& own = Template::Load("level/backdrop#own").Instantiate(&boardScene);
  Node& lobby = Template::Load("level/backdrop#lobby").Instantiate(&boardScene);
  own.SetLayerRecursively(Pebblegrid::BoardScene::kBoardLayer);
  lobby.SetLayerRecursively(Pebblegrid::BoardScene::kBoardLayer);
  return {own, *lobby.Get<Pebblegrid::BoardBackdrop>()};
}

void LevelBackdrop::Show(Node* objImg, Pebblegrid::BoardBackdrop* imgBg) {
  // With nowhere to put the lobby's picture, the level's own stays as it is rather than leave a bare screen.
  if (!imgBg) return;
  const ScreenShot* shot = ScreenShot::Find();
  const std::shared_ptr<const Texture> picture = shot ? shot->saveTexture : nullptr;
  if (picture) imgBg->sprite = Sprite::FromTexture(*picture);
  imgBg->GetNode().SetActive(picture != nullptr);
  if (objImg) objImg->SetActive(picture == nullptr);
}
