#pragma once

#include "Pebblegrid_InGame/board/BlockField.h"
#include "Pebblegrid_InGame/board/BlockKey.h"
#include "Pebblegrid_MapTool/editor/InputControl.h"
#include "Platform/core/Event.h"

namespace Pebblegrid::Maptool {

/// Edits one field of a piece in place. A value that a level could not store is refused, and the editor goes back to
/// the field's value when the edit ends.
class MaptoolProperty : public Component {
public:
  Kit::Widget Compose();
  void InitProperty(BlockPtr data, BlockField field, Action onChange);

  BlockField Field;
  Ref<Label> textPropertyName;
  Ref<InputControl> input_int;
  Ref<TextField> input_float;
  Ref<TextField> input_string;
  Ref<Dropdown> input_enum;
  Ref<Toggle> input_bool;

private:
  void OnInt(int value) { Write(value); }
  void OnFloat(const std::string& text);
  void OnString(const std::string& text) { Write(text); }
  void OnEnum(int index);
  void OnBool(bool value);
  void Write(const BlockField::Value& value);
  void ShowValue();

  BlockPtr piece;
  Action onValueChange;
};

}  // namespace Pebblegrid::Maptool
