#pragma once

#include <map>
#include <string>

#include "Pebblegrid_InGame/level/DifficultyType.h"
#include "Pebblegrid_InGame/level/GameJsonData.h"
#include "Pebblegrid_InGame/level/MapType.h"
#include "Platform/core/Event.h"
#include "Platform/core/OrderedMap.h"
#include "Platform/core/ProcessState.h"
#include "Platform/core/Routine.h"
#include "Platform/scene/Node.h"
#include "Platform/ui/kit/Widget.h"

namespace Platform {
class Camera;
}

namespace Pebblegrid {
class AITesterManager;
class InGameManager;
class MaptoolDynamicBalancePanel;
struct BlockKey;
struct MapData;
}  // namespace Pebblegrid

namespace Pebblegrid::Maptool {

class DifficultyTypeControl;
class InputControl;
class MapToolPopup;
class MapTypeControl;
class MaptoolBlockSelectPanel;
class MaptoolBlockTooglePanel;
class MaptoolBoard;
class MaptoolDropPoint;
class MaptoolMissionPanel;
class MaptoolSetGeneratorPanel;
class MaptoolSlotSelectPanel;
class MaptoolTutorialSelectPanel;

/// The root of the level editor. It holds the levels of one map type, shows one of them on the board and in the panels,
/// saves it to the tool server, and test-plays it on the real engine.
class MaptoolManager : public Component {
public:
  using MapType = Pebblegrid::MapType;
  using DifficultyType = Pebblegrid::DifficultyType;
  /// What the mouse edits on the board.
  enum class ControlMode {
    None,
    SlotControl,
    BlockControl,
    GeneratorControl,
    GoalControl,
    DynamicBalanceControl,
    TutorialControl
  };

  /// The window size that the screen is laid out for.
  static constexpr Vec2i kWindowSize{1600, 900};
  /// Whether the open level has been edited. Only opening a level clears it.
  static inline ProcessState<bool> IsChanged;

  /// Builds the editor in the active scene. It asks for the levels in its first frame.
  static MaptoolManager& Show();

  // Editing

  void SetControlMode(ControlMode mode) { controlMode = mode; }
  void ClearAll();
  /// Puts the number of each obstacle in the level on the clipboard.
  void CopyBoardBlockInfo();
  /// Whether keys go to a text field rather than to the board.
  bool IsAnyInputFieldFocus() const;

  // The level record

  GameJsonData GetGameJsonData() const;
  /// Keeps the level number and the map type. A faulty record throws a `FormatError` before anything has changed.
  void SetMaptoolByData(const GameJsonData& record);

  // Validation. It only reports, and never prevents a save.

  std::string GetSaveAlertString() const;
  bool IsBoardContainsAnyNonMissionBlock() const;
  bool IsGenerateRateContainsAnyNonMissionBlock() const;
  /// One line for each goal whose count is not what the level holds, and one naming the field for what keeps the
  /// level from ever being played. A new level that nothing has been written into yet is not checked for that.
  std::string GetValidationErrors() const;
  Routine CheckMapValidation();

  // Levels

  /// Fetches the levels of the chosen map type, and opens level 1.
  void LoadAllData();
  /// Asks first if there are unsaved changes.
  void TryLoadMap(int id);
  /// An id that is not in the list opens as an empty level.
  void LoadMap(int id);
  void SaveMap();
  void CopyMap();
  void PasteMap();
  /// Enters or leaves test play, which works on a copy of the level.
  void SetActiveInGame(bool isActive);

  std::map<int, GameJsonData> allMaps;
  ControlMode controlMode = ControlMode::None;
  int currentMapIdx = 0;
  Ref<MaptoolBoard> board;

private:
  /// A level's map type and id.
  using LevelKey = std::pair<int, int>;

  /// The editing screen, and what lies over both it and test play.
  Kit::Widget Compose();
  Kit::Widget ComposeOverlay();
  Kit::Widget ComposeLevelColumn();
  Kit::Widget ComposeModeColumn();
  void BuildScene();

  void Start() override;
  void Update() override;
  void InitMaptool();
  /// Returns whether that changed the level.
  bool EditAt(Vec2i pos, bool isErasing);

  void OnModeToggled(ControlMode mode, bool isOn);
  void OnDropSelectChange(MaptoolDropPoint* point);
  void OnGeneratorInfoChanged(MaptoolSetGeneratorPanel& panel);
  void OnMissionInfoChanged(MaptoolMissionPanel&) {}
  void OnMoveInfoChanged(int) { *IsChanged = true; }
  void OnWidthEdited(int width);
  void OnHeightEdited(int height);
  void OnMapTypeChosen(int type);
  void OnClickSave();
  void OnClickNextMap() { TryLoadMap(currentMapIdx + 1); }
  void OnClickTesterSettings();

  void ReadBoard(const MapData& data);
  void ReadSpawnPoints(const MapData& data);
  bool HasNonMissionBlock(const OrderedMap<BlockKey, int>& counts) const;

  /// Runs `leave` once the designer has saved or dropped any changes.
  void AskToSave(const Action& leave);
  GameJsonData NewRecord(int id) const;
  void AddPendingRequests(int count);
  void ShowInGame(bool isActive);
  void StartTestPlay();

  /// The map type that `allMaps` and the open level belong to.
  int loadedMapType = 0;
  /// Levels that the server has not taken. They open in place of the stored ones until they are saved or dropped.
  std::map<LevelKey, GameJsonData> unsavedMaps;
  int pendingRequests = 0;

  Ref<InputControl> inputLevel, inputWidth, inputHeight, inputMoves, inputSeed;
  Ref<MapTypeControl> mapTypeControl;
  Ref<DifficultyTypeControl> difficultyTypeControl;
  Ref<Toggle> toggleDynamic, toggleAI, toggleSeed;
  Ref<Button> buttonPlay, buttonNextMap;
  OrderedMap<ControlMode, Ref<Toggle>> modeControlToggles;
  OrderedMap<ControlMode, Ref<Node>> modePanels;

  Ref<MaptoolSlotSelectPanel> slotSelectPanel;
  Ref<MaptoolBlockSelectPanel> blockSelectPanel;
  Ref<MaptoolSetGeneratorPanel> generatorPanel;
  Ref<MaptoolMissionPanel> missionPanel;
  Ref<MaptoolDynamicBalancePanel> dynamicBalancePanel;
  Ref<MaptoolTutorialSelectPanel> tutorialPanel;
  Ref<MaptoolBlockTooglePanel> preboosterPanel;
  Ref<MapToolPopup> popup;
  Ref<Node> loadingOverlay;

  /// Each of the first two holds its own cameras.
  Ref<Node> maptoolContainer, inGameContainer, inGamePanels;
  Ref<InGameManager> game;
  Ref<AITesterManager> aiTesterManager;
};

}  // namespace Pebblegrid::Maptool
