#pragma once

#include "Pebblegrid_MapTool/editor/MaptoolBoard.h"
#include "Pebblegrid_MapTool/editor/MaptoolManager.h"
#include "support/platform/Driver.h"

/// A driver in front of the level editor, which runs against its own tool server and has level 1 open.
class Designer : public Driver {
public:
  Designer();

  Pebblegrid::Maptool::MaptoolManager& Editor() const;
  Pebblegrid::Maptool::MaptoolBoard& Board() const { return *Editor().board; }
  Pebblegrid::GameJsonData Record() const { return Editor().GetGameJsonData(); }

  /// Replaces the text of a field, and presses Enter.
  void Enter(std::string_view field, std::string text);
  void Choose(std::string_view dropdown, int option);
  /// Drags over the board with the left button, or with the right.
  void Paint(Vec2i from, Vec2i to);
  void Paint(Vec2i cell) { Paint(cell, cell); }
  void Erase(Vec2i cell);
  void Paste(std::string text);
  /// Saves, and waits for the server's answer and the validation.
  void Save();
  /// Waits until no request is out, and for the validation after it.
  void Settle();

  /// What the popup's alert says; empty while it is hidden.
  std::string Alert() const;
  std::string Report() const;
};
