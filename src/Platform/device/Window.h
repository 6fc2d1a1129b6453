#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Platform/core/Math.h"

struct SDL_Window;
union SDL_Event;

namespace Platform {

class Presenter;
struct TriangleList;

/// The program's window. It keeps `Screen` up to date, and passes what the player does to `Input` and `Application`.
class Window {
public:
  /// Throws when there is no display to open it on.
  Window(const std::string& title, std::optional<Vec2i> size);
  ~Window();

  void PumpEvents();
  bool IsMinimised() const;
  void Show(const TriangleList& frame);

private:
  /// Holds SDL's video for as long as the members after it live.
  struct Video {
    Video();
    ~Video();
  };

  void Handle(const SDL_Event& event);
  void HandleWindowEvent(int kind);
  void SyncScreenSize();
  /// From the desktop's points, y down, to screen pixels, y up.
  Vec2 ToScreen(int x, int y) const;

  Video video;
  std::unique_ptr<SDL_Window, void (*)(SDL_Window*)> window;
  std::unique_ptr<Presenter> presenter;
};

}  // namespace Platform
