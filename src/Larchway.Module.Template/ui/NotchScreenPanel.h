#pragma once

#include "Platform/Prelude.h"
#include "Platform/ui/RectTransform.h"

/// On a panel that is stretched over the screen: when it wakes, it pulls one of its edges by the height of the notch.
/// A tall screen has room enough and is left alone; later changes of the screen are not followed.
class NotchScreenPanel : public Component {
public:
  DESCRIBED_NESTED_ENUM(SupportNotchType,
                        /// The top edge moves down, so the panel ends below the notch.
                        ReduceTop = 0,
                        /// The bottom edge moves down, so the panel keeps its height below the notch.
                        IncreaseBottom = 1)

  SupportNotchType supportNotchType = SupportNotchType::ReduceTop;

  DESCRIBE(NotchScreenPanel, supportNotchType)

private:
  void Awake() override;

  Ref<RectTransform> RT;
};

/// On an element placed by hand: when it wakes, it moves down by the height of the notch, unless the screen is a tall
/// one. Later changes of the screen are not followed.
class NotchScreenPosition : public Component {
private:
  void Awake() override;
};
