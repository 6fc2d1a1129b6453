#include "Ferrow/episodes/UIIconSelectMenu.h"

#include "Ferrow/common/utils/GameUtils.h"
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/episodes/EpisodeJobManager.h"
#include "Ferrow/episodes/room/BaseSpineManager.h"
#include "Ferrow/lobby/MNRes.h"
#include "Ferrow/lobby/UIManagerLobby.h"
#include "Ferrow/services/analytics/AppEventManager.h"
#include "Larchway.Module.Template/pool/ObjectGenerator.h"
#include "Platform/animation/Skeleton.h"
#include "Platform/core/Localization.h"
#include "Platform/scene/Camera.h"
#include "Platform/scene/ComponentRegistry.h"
#include "Platform/ui/Button.h"
#include "Platform/ui/Canvas.h"
#include "Platform/ui/GraphicRaycaster.h"
#include "Platform/ui/Image.h"

REGISTER_COMPONENT(UIIconSelectMenu);

namespace {

constexpr float kTutorialDelaySeconds = 1.0f;
constexpr float kToastHeight = 120;
constexpr Vec2 kArrowOffset{0, 120};
constexpr float kArrowTurn = -160;
/// Above the lobby's tutorial panel and the job list's card.
constexpr int kLiftedOrder = 6;

std::vector<int> ColourIndices(std::string_view text) {
  std::vector<int> indices;
  size_t start = 0;
  while (start <= text.size()) {
    const size_t comma = text.find(',', start);
    const std::string piece(
        text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
    try {
      indices.push_back(std::stoi(piece));
    } catch (const std::exception&) {
      indices.push_back(0);
    }
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return indices;
}

std::shared_ptr<UserEpisodeData> SavedRow(int episode, int prop) {
  for (const auto& row : PlayerDataManager::GetEpisodeListData())
    if (row && row->episode_id == episode && row->prop_id == prop) return row;
  return nullptr;
}

}  // namespace

void UIIconSelectMenu::ShowMenu(const SpecEpisodeJobData& data, bool editor) {
  StartRoutine(Tutorial());
  isClick = false;
  isEditor = editor;
  spedData = data;
  const std::vector<int> colours = ColourIndices(data.prob_variation_color.value_or(""));
  const MNRes* res = MNRes::Find();
  for (int i = 0; i < kMaxVariations; ++i) {
    if (!imgIcon[i] || !res || i >= static_cast<int>(colours.size())) continue;
    if (const Sprite* colour = res->GetBuildColor(colours[i])) imgIcon[i]->SetSprite(*colour);
  }
  const std::shared_ptr<UserEpisodeData> row = SavedRow(data.episode_id, data.prob_id);
  variation = row ? row->variation : 0;
  for (int i = 0; i < kMaxVariations; ++i) {
    if (listBtn[i]) listBtn[i]->GetNode().SetActive(false);
    if (listImgClick[i]) listImgClick[i]->SetActive(false);
  }
  if (variation >= 1 && variation <= kMaxVariations && listImgClick[variation - 1])
    listImgClick[variation - 1]->SetActive(true);
  currentLevel = data.prob_id;
  for (int i = 0; i < std::min(data.prob_variation, kMaxVariations); ++i)
    if (listBtn[i]) listBtn[i]->GetNode().SetActive(true);
}

void UIIconSelectMenu::OnClickVariation(int i) {
  if (isTutorialDelay || i < 1 || i > std::min(spedData.prob_variation, kMaxVariations)) return;
  if (isTutirial) EndTutorial();
  currentLevel = spedData.prob_id;
  variation = i;
  for (const Ref<Node>& mark : listImgClick)
    if (mark) mark->SetActive(false);
  if (listImgClick[i - 1]) listImgClick[i - 1]->SetActive(true);
  if (BaseSpineManager* room = BaseSpineManager::Instance())
    room->SetVariationSkin(room->skeletonGraphic.Get(), currentLevel, i, &room->probSkin);
}

void UIIconSelectMenu::OnClickSaveProb() {
  if (isClick) return;
  UIManagerLobby* lobby = UIManagerLobby::Find();
  if (variation == 0) {
    if (lobby) lobby->ShowSimpleAlert(Localization::Get("Prop_Change_Not_Selected"), kToastHeight);
    return;
  }
  isClick = true;
  if (!isEditor) PlayerDataManager::ConsumeStar(spedData.star);
  if (lobby) lobby->RefreshJobNoti();
  const int episode = PlayerDataManager::CurrentEpisode();
  const std::shared_ptr<UserEpisodeData> row = SavedRow(episode, currentLevel);
  if (isEditor && row) AppEventManager::SendAppEventRedeco(row->episode_id, row->prop_id);
  const int previous = row ? row->variation : 1;
  bool isOskelSelect = false;
  if (!isEditor && lobby) {
    if (lobby->isOskelStory) {
      isOskelSelect = true;
      lobby->isOskelStory = false;
    } else {
      isOskelSelect = variation == spedData.prob_variation_job;
    }
  }
  if (lobby) lobby->EndVariaction(currentLevel, variation, isEditor, previous, isOskelSelect);
  if (EpisodeJobManager* jobs = EpisodeJobManager::Find())
    jobs->ChageProbData(episode, currentLevel, 0, variation, false);
  if (lobby) lobby->SettingProbBtn();
}

Routine UIIconSelectMenu::Tutorial() {
  UIManagerLobby* lobby = UIManagerLobby::Find();
  if (lobby && lobby->arrowDummy) {
    ObjectGenerator::Instance().UnActiveObject(lobby->arrowDummy.Get());
    lobby->arrowDummy = nullptr;
  }
  if (!lobby || !lobby->isOskelStory) co_return;
  isTutirial = true;
  isTutorialDelay = true;
  for (const Ref<Button>& button : listBtn)
    if (button) AddCanvas(button->GetNode(), true);
  co_await Modules::GameUtils::YieldInstructionCache::WaitForSeconds(kTutorialDelaySeconds);
  isTutorialDelay = false;
  lobby = UIManagerLobby::Find();
  if (!lobby || !lobby->pnBuildTutorial || !listBtn[1]) co_return;
  const Vec2 at = lobby->SetArrowPos(listBtn[1]->GetNode(), lobby->uiCamera.Get()) + kArrowOffset;
  arrowDummy = lobby->CreateArrow(&*lobby->pnBuildTutorial, at.x, at.y, 0, 0, 0, kArrowTurn);
  lobby->pnBuildTutorial->SetActive(true);
  lobby->SetLevelTutorialBox(true, "Tutorial_Lobby_Main_6");
}

void UIIconSelectMenu::AddCanvas(Node& obj, bool isGraphy) {
  Canvas& canvas = obj.GetOrAdd<Canvas>();
  canvas.overrideSorting = true;
  canvas.sortingOrder = kLiftedOrder;
  if (isGraphy) obj.GetOrAdd<GraphicRaycaster>();
}

void UIIconSelectMenu::RemoveCanvas(Node& obj, bool isGraphy) {
  if (isGraphy)
    if (GraphicRaycaster* caster = obj.Get<GraphicRaycaster>()) caster->Destroy();
  if (Canvas* canvas = obj.Get<Canvas>()) canvas->Destroy();
}

void UIIconSelectMenu::EndTutorial() {
  for (const Ref<Button>& button : listBtn)
    if (button) RemoveCanvas(button->GetNode(), true);
  UIManagerLobby* lobby = UIManagerLobby::Find();
  if (lobby && lobby->pnBuildTutorial) lobby->pnBuildTutorial->SetActive(false);
  if (lobby) lobby->SetLevelTutorialBox(false, "");
  if (arrowDummy) {
    ObjectGenerator::Instance().UnActiveObject(arrowDummy.Get());
    arrowDummy = nullptr;
  }
}
