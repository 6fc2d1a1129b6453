#pragma once

#include <array>
#include <string>
#include <vector>

#include "Larchway.Module.Template/list/DynamicContentPanel.h"
#include "Platform/scene/Node.h"
#include "Platform/scene/Template.h"
#include "Platform/ui/kit/Widget.h"

namespace Platform {
class Button;
class Image;
class Label;
class Slider;
}  // namespace Platform
namespace Tamblin::Larchway {
class Badge;
}

/// The album page's list of photos: its entries are 0 to count - 1, the last of which stands for the photos still to
/// come; the album's cover heads it.
class AlbumDynamicContentPanel : public DynamicContentPanel<int> {
public:
  void Init(int count, Template slot);

  int maxCnt = 0;
};

/// One photo of the list of an ordinary album: its title, its pieces in colour where owned and grey where missing,
/// how many are owned, and a lock while the photo is not yet open. The slots stand left and right by turns.
class AlbumSlot : public DynamicContent<int> {
public:
  static constexpr float kSideOffset = 160;

  Kit::Widget Compose();
  void Refresh(bool isBool) override;
  virtual void Init(int photo);
  void OnClickSlot();
  void OnClickLock();

  int posIdx = 0;
  /// The photo number: the entry + 1.
  int idx = 0;
  Ref<Node> trRect;
  Ref<Node> pnLock;
  Ref<Node> pnSlot;
  Ref<Label> txtAlbumName;
  std::vector<Ref<Image>> imgIllust;
  /// Missing piece, owned piece.
  std::array<Color, 2> color{Color::Hex(0x8A8498), Color::White()};
  Ref<Label> txtCnt;
  Ref<Slider> sldCnt;
  std::array<Ref<Node>, 2> objComplete;
  Ref<Node> objCheck;
  Ref<Node> goComingSoon;
  Ref<Tamblin::Larchway::Badge> badge;
  Ref<Button> btnPlay;

protected:
  /// The kind of album that the slot shows.
  virtual int Kind() const;
  void Place();
};

/// A photo of the event album: never locked, and marked with the spring badge while its tickets are live.
class AlbumEventSlot : public AlbumSlot {
public:
  void Init(int photo) override;

protected:
  int Kind() const override;
};
