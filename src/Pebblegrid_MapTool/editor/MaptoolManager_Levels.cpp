// Loading, switching and saving levels, the clipboard, and test play.

#include "Pebblegrid_InGame/level/InGameManager.h"
#include "Pebblegrid_InGame/level/MapData.h"
#include "Pebblegrid_InGame/level/ValidateLevel.h"
#include "Pebblegrid_InGame/match/SwapAssistant.h"
#include "Pebblegrid_MapTool/editor/InputControl.h"
#include "Pebblegrid_MapTool/editor/LevelOptionControls.h"
#include "Pebblegrid_MapTool/editor/MapToolPopup.h"
#include "Pebblegrid_MapTool/editor/MaptoolBlockTooglePanel.h"
#include "Pebblegrid_MapTool/editor/MaptoolManager.h"
#include "Pebblegrid_MapTool/net/MapDataManager.h"
#include "Pebblegrid_MapTool/tester/AITesterManager.h"
#include "Platform/core/Event.h"
#include "Platform/core/Log.h"
#include "Platform/core/Random.h"
#include "Platform/device/Clipboard.h"
#include "Platform/ui/controls/Toggle.h"

namespace Pebblegrid::Maptool {
namespace {

constexpr int kFirstLevel = 1;
constexpr int kNewBoardSide = 9;
constexpr size_t kMaxPasteBytes = 1024 * 1024;

/// Any JSON object reads as a record, so a level is told by its having a board.
GameJsonData ReadPasted(const std::string& text) {
  // The size is tested before the parse, so an oversized clipboard costs nothing. A text of
  // 1,048,576 bytes still passes and one byte more is refused.
  if (text.size() > kMaxPasteBytes) throw FormatError("the text is too long");
  GameJsonData record = GameJsonData::FromJson(text, "clipboard");
  if (record.board.width <= 0 || record.board.height <= 0) throw FormatError("there is no board");
  return record;
}

}  // namespace

// Takes +1 when a request is sent and -1 from whichever of its two callbacks runs. With a load and
// a save both under way the count is 2, and the overlay stays up until the second answer brings it
// to 0.
void MaptoolManager::AddPendingRequests(int count) {
  pendingRequests += count;
  loadingOverlay->SetActive(pendingRequests > 0);
}

// The type is read once, when the request is sent, and becomes loadedMapType only on success.
// Until then the levels in memory still belong to the old type.
void MaptoolManager::LoadAllData() {
  const int type = mapTypeControl->GetValue();
  const auto onLoaded = [this, type](const std::vector<GameJsonData>& records) {
    AddPendingRequests(-1);
    loadedMapType = type;
    allMaps.clear();
    for (const GameJsonData& record : records) allMaps[record.id] = record;
    LoadMap(kFirstLevel);
  };
  const auto onFailed = [this] {
    AddPendingRequests(-1);
    // GetGameJsonData takes a record's type from this control, so a control left on the type that
    // failed to load would send the open level there at the next save.
    mapTypeControl->SetValue(loadedMapType);
    if (currentMapIdx == 0 && !*IsChanged) LoadMap(kFirstLevel);
    popup->Show_Alert("데이터를 불러올 수 없습니다.");
  };
  AddPendingRequests(1);
  MapDataManager::GetAllMap(onLoaded, onFailed, static_cast<MapType>(type));
}

void MaptoolManager::OnMapTypeChosen(int type) {
  // A save must still go to the type that the level came from.
  mapTypeControl->SetValue(loadedMapType);
  AskToSave([this, type] {
    mapTypeControl->SetValue(type);
    LoadAllData();
  });
}

void MaptoolManager::TryLoadMap(int id) {
  // Shows the open level's number while the question is up. LoadMap writes the new number once the
  // user has answered.
  inputLevel->SetText(currentMapIdx, false);
  AskToSave([this, id] { LoadMap(id); });
}

// Runs leave at once if nothing has changed, otherwise after either answer. After a save it does
// not wait for the server, as SaveMap has put the record in unsavedMaps by then.
void MaptoolManager::AskToSave(const Action& leave) {
  if (!*IsChanged) return leave();
  const auto save = [this, leave] {
    SaveMap();
    leave();
  };
  const auto drop = [this, leave] {
    // LoadMap prefers an unsaved record to the loaded one, so an entry left here by a failed save
    // would bring the dropped level back.
    unsavedMaps.erase({loadedMapType, currentMapIdx});
    leave();
  };
  popup->Show_Alert("레벨 정보가 변경되었습니다.\n저장하시겠습니까?", save, drop);
}

GameJsonData MaptoolManager::NewRecord(int id) const {
  GameJsonData record;
  record.id = id;
  record.map_type = loadedMapType;
  record.board.width = record.board.height = kNewBoardSide;
  return record;
}

// Looks for the level among the unsaved records, then among the loaded ones, and otherwise starts
// an empty board. A level that comes from unsavedMaps is marked as changed again, so that leaving
// it asks once more.
void MaptoolManager::LoadMap(int id) {
  const auto unsaved = unsavedMaps.find({loadedMapType, id});
  const bool isUnsaved = unsaved != unsavedMaps.end();
  inputLevel->SetText(id, false);
  currentMapIdx = id;
  try {
    SetMaptoolByData(isUnsaved ? unsaved->second : allMaps.contains(id) ? allMaps.at(id) : NewRecord(id));
  } catch (const FormatError& error) {
    // SetMaptoolByData throws before it clears anything, so the previous level is still in the
    // editor while currentMapIdx already names this one. The empty board keeps a later save from
    // writing the previous level under this number.
    SetMaptoolByData(NewRecord(id));
    popup->Show_Alert(fmt::format("{0} 레벨을 읽을 수 없습니다.\n{1}", id, error.what()));
  }
  *IsChanged = isUnsaved;
}

void MaptoolManager::OnClickSave() {
  popup->Show_Alert(GetSaveAlertString(), [this] { SaveMap(); });
}

void MaptoolManager::SaveMap() {
  const GameJsonData record = GetGameJsonData();
  // Made from the record that is sent, not from the editor, which may show another level by the
  // time the answer comes.
  const LevelKey key{record.map_type, record.id};
  const auto onSaved = [this, record, key](const PacketID&) {
    AddPendingRequests(-1);
    unsavedMaps.erase(key);
    // allMaps holds a single map type, so a record of another type must not enter it. It would
    // replace the level with the same number.
    if (record.id == 0 || record.map_type != loadedMapType) return;
    allMaps[record.id] = record;
    StartRoutine(CheckMapValidation());
  };
  const auto onFailed = [this, record] {
    AddPendingRequests(-1);
    popup->Show_Alert(
        fmt::format("{0} 레벨을 저장하지 못했습니다.\n변경 내용은 남아 있으니 다시 저장해 주세요.", record.id));
  };
  // Kept from now on, because the level may be opened again before the answer comes.
  unsavedMaps[key] = record;
  AddPendingRequests(1);
  MapDataManager::SaveMap(record, onSaved, onFailed);
}

void MaptoolManager::CopyMap() {
  const std::string json = GetGameJsonData().ToJson();
  Log::Info("{}", json);
  Clipboard::Set(json);
}

void MaptoolManager::PasteMap() {
  try {
    // Both steps throw before the editor is cleared, so a bad text leaves the open level as it
    // was. The id and type in the text are not used: the board goes into the open level, under its
    // number and type.
    SetMaptoolByData(ReadPasted(Clipboard::Get()));
    *IsChanged = true;
  } catch (const FormatError& error) {
    popup->Show_Alert(fmt::format("붙여넣을 수 없습니다.\n{0}", error.what()));
  }
}

void MaptoolManager::ShowInGame(bool isActive) {
  maptoolContainer->SetActive(!isActive);
  inGameContainer->SetActive(isActive);
  inGamePanels->SetActive(isActive);
}

void MaptoolManager::SetActiveInGame(bool isActive) {
  ShowInGame(isActive);
  if (!isActive) {
    game->state = GameState::Stop;
    aiTesterManager->Stop();
    return;
  }
  try {
    StartTestPlay();
  } catch (const FormatError& error) {
    // The call goes one level deep, since the inactive branch returns early. It brings the editor
    // back and stops the game before the alert appears.
    SetActiveInGame(false);
    popup->Show_Alert(fmt::format("플레이할 수 없는 레벨입니다.\n{0}", error.what()));
  }
}

void MaptoolManager::StartTestPlay() {
  // Plays what the editor holds now, saved or not.
  const GameJsonData record = GetGameJsonData();
  *InGameManager::preboosters = preboosterPanel->GetSelectBlocks();
  const bool isTimed = static_cast<MapType>(record.map_type) == MapType::TimeLimit;
  game->gameMode = isTimed ? GameMode::TimeLimit : GameMode::MoveLimit;
  if (toggleAI->IsOn() && aiTesterManager->Mode() == AITesterManager::GameMode::NoLimit)
    game->gameMode = GameMode::NoLimit;

  MapData data = record.ConvertToData();
  // Throws before InitializeGame, so no game starts from a level that cannot be played in this
  // mode.
  ValidatePlayability(data, game->gameMode);
  // Replaces the rate in this copy of the level only; the record keeps its own.
  data.dynamicBalances.rate = toggleDynamic->IsOn() ? 1 : 0;
  game->InitializeGame(data, toggleSeed->IsOn() ? inputSeed->GetValue() : Random::Range(INT32_MIN, INT32_MAX));
  // Play is called only if the tester is not yet running, because a running tester comes through
  // here for its next levels too.
  if (toggleAI->IsOn() && !aiTesterManager->isPlaying()) aiTesterManager->Play(record.id);
  game->swapAssistant->isBoardInitialized = true;
}

}  // namespace Pebblegrid::Maptool
