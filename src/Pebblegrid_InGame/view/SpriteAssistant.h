#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "Platform/Prelude.h"
#include "Platform/core/OrderedMap.h"
#include "Platform/core/Routine.h"
#include "Platform/render/Sprite.h"
#include "Platform/scene/Component.h"

namespace Platform {
class Renderer;
class Skeleton;
class SpriteRenderer;
}  // namespace Platform

namespace Pebblegrid {

using DictionaryOfStringAndSprite = OrderedMap<std::string, Sprite>;

/// Looks after the renderers of a piece's or cell's view: its named sprites, its masking and its sorting orders.
class SpriteAssistant : public Component {
public:
  /// Null for an index that is not in the list.
  SpriteRenderer* GetSpriteRenderer(int index) const;
  Skeleton* GetSkeletonAnimation(int index) const;
  SpriteRenderer* GetFirstSpriteRenderer() const { return GetSpriteRenderer(0); }
  Skeleton* GetFirstSkeletonAnimation() const { return GetSkeletonAnimation(0); }
  const std::vector<Ref<Skeleton>>& GetSkeletonAnimations() const { return sk; }
  int GetSpriteRendererLength() const { return static_cast<int>(sr.size()); }

  /// Enables or disables every renderer, or one sprite renderer.
  void SetActive(bool on);
  void SetActive(int index, bool on);

  /// The empty sprite for an unknown name.
  Sprite GetSprite(std::string_view key) const;
  /// An unknown name changes nothing.
  void SetSprite(std::string_view key, int index = 0);
  /// Whether the view shows only over the board's cells.
  void SetMaskEnable(bool on);

  /// These two save the present orders for `InitSortingOrder` to bring back.
  void SetSortingOrder(int order);
  void AddSortingOrder(int order);
  void InitSortingOrder();
  void SetSortingOrder(int order, int index);
  /// Lifts the view above its neighbours for a second.
  void SetTemporarySortingOrder();

  /// These two act on the first skeleton.
  void SetSkeletonAnimation(std::string_view name);
  void SetSkeletonLoop(bool on);

  void SetAlpla(int index, float alpha);
  float GetAlpla(int index) const;
  void SetColor(int index, Color color);
  Color GetColor(int index) const;

  std::vector<Ref<SpriteRenderer>> sr;
  std::vector<Ref<Skeleton>> sk;
  DictionaryOfStringAndSprite sprites;
  /// Whether the board masks a new piece with this view.
  bool maskEnableWhenCreated = false;

  DESCRIBE(SpriteAssistant, sr, sk, sprites, maskEnableWhenCreated)

private:
  void OnDisable() override;
  const std::vector<Ref<Renderer>>& Renderers();
  void SaveSortingOrders();
  void EndTemporaryRaise();
  Routine RaiseForAMoment();

  std::vector<Ref<Renderer>> renderers;
  std::vector<int> initSortingOrder;
  RoutineHandle sortingCoroutine;
  bool isRaised = false;
};

}  // namespace Pebblegrid
