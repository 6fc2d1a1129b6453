#pragma once

#include <string>
#include <vector>

#include "Platform/Prelude.h"
#include "Platform/scene/Node.h"

namespace Platform {
class Label;
}

/// The cover of a photo album: how many of its pictures are collected, when it started, and the mark of a completed
/// one.
class AlbumStartImg : public Component {
public:
  /// "current/max"; the date is not shown here.
  void SetTextAlbum(int current, int max, const std::string& date);
  /// The date as month/day/year, without leading zeros ("3/7/2023"); a date that does not read leaves the text.
  void SetData(const std::string& date);
  /// Only the completion mark `idx` shows.
  void SetComplete(int idx);

  Ref<Label> txtAlbum;
  Ref<Label> txtDate;
  Ref<Label> txtNickName;
  std::vector<Ref<Node>> objCom;
};
