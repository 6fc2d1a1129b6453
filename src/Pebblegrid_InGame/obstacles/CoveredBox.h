#pragma once

#include "Pebblegrid_InGame/obstacles/HitPointObstacle.h"
#include "Platform/core/Routine.h"

namespace Pebblegrid {

/// A large box of goal items under a cover. The cover takes one hit point and each item another. An action takes an
/// item for every cell of the box that it reaches, unless it is the action that opened the cover.
class CoveredBox : public HitPointObstacle {
public:
  bool IsIdCrush() const override { return false; }
  bool CanCollect() const override { return false; }
  int GetMissionWeight() const override { return 1; }
  int GetMapToolAutoTrackingCount() const override { return contents.itemCount; }
  void Initialize(BlockObject* object, const std::string& parameter) override;
  Routine Crush(CrushInfo info) override;

protected:
  struct Contents {
    std::string_view id;
    int itemCount = 0;
    std::string_view coverEffect;
    std::string_view touchSound;
    /// Followed by 1 for the cover, 2 for an item and 3 for the last item.
    std::string_view soundPrefix;
  };

  explicit CoveredBox(const Contents& contents);

  bool IsCovered() const { return level > contents.itemCount; }
  /// Shows the going of the item that has just been taken, and of the box if that was the last.
  virtual void ShowItemEffect() const = 0;

private:
  static constexpr int kNoCrush = -1;

  void OpenCap(const CrushInfo& info);
  void CrushItem(CrushInfo info);
  void PlayCrushSound() const;

  Contents contents;
  int openCapCrushID = kNoCrush;
};

}  // namespace Pebblegrid
