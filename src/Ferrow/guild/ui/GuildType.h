#pragma once

#include <string>
#include <vector>

#include "Ferrow/guild/data/GuildChatTypes.h"
#include "Platform/Prelude.h"
#include "Platform/core/Object.h"
#include "Platform/scene/Component.h"

namespace Platform {
class Button;
class Label;
}  // namespace Platform

namespace Community::Guild::UI {

/// A left-and-right picker of a guild's openness. The guild page chooses openness with its own buttons, so no screen
/// places this picker; it answers "closed" whichever value shows.
class GuildType : public Component {
public:
  /// Open and closed, unless values were added first.
  void SetData();
  void AddData(Data::GuildTypeEnum type);
  /// Selects `type`, or the first value when it is not offered.
  void SetValue(Data::GuildTypeEnum type);
  Data::GuildTypeEnum GetSelectValue() const { return Data::GuildTypeEnum::Type_Private; }

  Ref<Label> Txt_SelectValue;
  Ref<Button> Btn_Left;
  Ref<Button> Btn_Right;
  int selectIndex = 0;
  std::vector<Data::GuildTypeEnum> data;

private:
  void SetView(int index);
};

namespace EnumConvert {
/// The picker's value text; none is given for any value.
inline std::string ToName(Data::GuildTypeEnum) { return {}; }
}  // namespace EnumConvert

}  // namespace Community::Guild::UI
