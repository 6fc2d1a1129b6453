/*
 * Shows one field of a piece in the editor that fits its type and writes edits straight into the
 * piece. Each edit goes through Write, which sets the value, tries whether it would survive a save
 * and a load, and puts the old value back if not. The owner's callback hears only of values that
 * were kept.
 */
#include "Pebblegrid_MapTool/editor/MaptoolProperty.h"

#include "Pebblegrid_InGame/board/BlockDataFactory.h"
#include "Platform/core/Text.h"
#include "Platform/ui/Label.h"
#include "Platform/ui/controls/Dropdown.h"
#include "Platform/ui/controls/TextField.h"
#include "Platform/ui/controls/Toggle.h"

namespace Pebblegrid::Maptool {
namespace {

/// What a level record puts between keys and their parts. A spawn point also parts its keys with "-".
std::string_view SeparatorsAround(const Block& piece) { return piece.IsDropable() ? ":|,-" : ":|,"; }

/// Whether a level that holds the piece reads back with the same value in that field.
bool SurvivesSaving(const Block& piece, const BlockField& field) {
  // The piece already holds the new value here, so its parameter is what a save would write.
  const std::string parameter = piece.Parameter();
  const BlockPtr reread = piece.Kind().create();
  // A separator inside the parameter would cut the record in the wrong place: "a,b" would read as
  // the end of one entry and the start of another. Validity is asked before Initialize, which must
  // not get a parameter that the kind cannot read.
  if (parameter.find_first_of(SeparatorsAround(piece)) != std::string::npos || !reread->IsValidParameter(parameter))
    return false;
  reread->Initialize(nullptr, parameter);
  // Comparing the parameters is not enough. A field that the parameter does not carry would come
  // back with its default, so the field itself is compared as well.
  return reread->Parameter() == parameter && std::ranges::any_of(reread->EditableFields(), [&](const BlockField& twin) {
           return twin.name == field.name && twin.get() == field.get();
         });
}

}  // namespace

void MaptoolProperty::InitProperty(BlockPtr data, BlockField field, Action onChange) {
  piece = std::move(data);
  Field = std::move(field);
  onValueChange = std::move(onChange);
  GetNode().name = "Property_" + Field.name;
  textPropertyName->SetText(Field.name);

  using enum BlockField::Type;
  // At most one of the five editors is active. A field of type Other shows its name alone.
  input_int->GetNode().SetActive(Field.type == Int);
  input_float->GetNode().SetActive(Field.type == Float);
  input_string->GetNode().SetActive(Field.type == Text);
  input_enum->GetNode().SetActive(Field.type == Enum);
  input_bool->GetNode().SetActive(Field.type == Bool);
  input_enum->SetOptions(Field.options);
  ShowValue();
}

void MaptoolProperty::OnFloat(const std::string& text) {
  // Text that is not a number, such as a half-typed one, leaves the field as it was.
  if (const auto number = Text::ParseFloat(text)) Write(*number);
}

void MaptoolProperty::OnEnum(int index) {
  Write(Field.options.at(index));
  // Read back from the field, because Write may have refused the choice.
  ShowValue();
}

void MaptoolProperty::OnBool(bool value) {
  Write(value);
  ShowValue();
}

void MaptoolProperty::Write(const BlockField::Value& value) {
  const BlockField::Value before = Field.get();
  Field.set(value);
  if (!SurvivesSaving(*piece, Field)) return Field.set(before);
  if (onValueChange) onValueChange();
}

void MaptoolProperty::ShowValue() {
  // Before InitProperty the field has no getter, and calling it would throw.
  if (!Field.get) return;
  const BlockField::Value value = Field.get();
  switch (Field.type) {
    // The editors are filled without raising their events, or showing a value would write it
    // again.
    case BlockField::Type::Int: return input_int->SetText(std::get<int>(value), false);
    case BlockField::Type::Bool: return input_bool->SetIsOnWithoutNotify(std::get<bool>(value));
    case BlockField::Type::Float: return input_float->SetTextWithoutNotify(Text::Number(std::get<float>(value)));
    case BlockField::Type::Text: return input_string->SetTextWithoutNotify(std::get<std::string>(value));
    case BlockField::Type::Enum: {
      const auto option = std::ranges::find(Field.options, std::get<std::string>(value));
      return input_enum->SetValueWithoutNotify(static_cast<int>(option - Field.options.begin()));
    }
    case BlockField::Type::Other: return;
  }
}

}  // namespace Pebblegrid::Maptool
