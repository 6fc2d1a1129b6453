/*
 * Opens an SDL window, shows finished frames in it through a presenter, and translates SDL's
 * events for the rest of the platform. Pointer, wheel, key and text events are queued in `Input`
 * for the next frame, while quitting, focus, pausing and size changes take effect at once during
 * `PumpEvents`. Failures to open are thrown and end up in `Application::Run`.
 */
#include "Platform/device/Window.h"

#include <SDL.h>

#include "Platform/core/Log.h"
#include "Platform/device/Application.h"
#include "Platform/device/Input.h"
#include "Platform/device/Screen.h"
#include "Platform/render/Presenter.h"

#if __has_feature(address_sanitizer)
#include <sanitizer/lsan_interface.h>
#endif

namespace Platform {
namespace {

/// The desktop's libraries and graphics drivers never free some of what they allocate. While one of these is alive,
/// the leak checker looks away.
#if __has_feature(address_sanitizer)
using ForeignMemory = __lsan::ScopedDisabler;
#else
struct [[maybe_unused]] ForeignMemory {};
#endif

constexpr int kMinSide = 180;
constexpr Vec2i kUsualSize{540, 960};
/// Leaves room for a title bar.
constexpr float kMaxShareOfDesktop = 0.92f;

// Several codes may lead to one key: both Shifts, both Enters, and the back key of a device, which
// acts as Escape.
constexpr std::pair<SDL_Keycode, Key> kNamedKeys[] = {
    {SDLK_LEFT, Key::Left},      {SDLK_RIGHT, Key::Right},       {SDLK_UP, Key::Up},
    {SDLK_DOWN, Key::Down},      {SDLK_HOME, Key::Home},         {SDLK_END, Key::End},
    {SDLK_PAGEUP, Key::PageUp},  {SDLK_PAGEDOWN, Key::PageDown}, {SDLK_ESCAPE, Key::Escape},
    {SDLK_AC_BACK, Key::Escape}, {SDLK_RETURN, Key::Enter},      {SDLK_KP_ENTER, Key::Enter},
    {SDLK_SPACE, Key::Space},    {SDLK_TAB, Key::Tab},           {SDLK_BACKSPACE, Key::Backspace},
    {SDLK_DELETE, Key::Delete},  {SDLK_INSERT, Key::Insert},     {SDLK_MINUS, Key::Minus},
    {SDLK_EQUALS, Key::Equals},  {SDLK_LSHIFT, Key::Shift},      {SDLK_RSHIFT, Key::Shift},
    {SDLK_LCTRL, Key::Control},  {SDLK_RCTRL, Key::Control},     {SDLK_LALT, Key::Alt},
    {SDLK_RALT, Key::Alt}};

std::optional<Key> ToKey(SDL_Keycode code) {
  // Works because both SDL's codes and `Key` run without gaps in these ranges: `SDLK_c` is two
  // past `SDLK_a`, so it gives `Key::A` + 2, which is `Key::C`.
  const auto counted = [code](Key first, SDL_Keycode firstCode) { return Key(int(first) + code - firstCode); };
  if (code >= SDLK_a && code <= SDLK_z) return counted(Key::A, SDLK_a);
  if (code >= SDLK_0 && code <= SDLK_9) return counted(Key::Digit0, SDLK_0);
  if (code >= SDLK_F1 && code <= SDLK_F12) return counted(Key::F1, SDLK_F1);
  for (const auto& [namedCode, key] : kNamedKeys)
    if (namedCode == code) return key;
  return std::nullopt;
}

std::optional<MouseButton> ToButton(int button) {
  switch (button) {
    case SDL_BUTTON_LEFT: return MouseButton::Left;
    case SDL_BUTTON_RIGHT: return MouseButton::Right;
    case SDL_BUTTON_MIDDLE: return MouseButton::Middle;
    default: return std::nullopt;
  }
}

Vec2i SizeForDesktop() {
  SDL_Rect desktop;
  if (SDL_GetDisplayUsableBounds(0, &desktop) != 0) return kUsualSize;
  // Shrinks both sides alike and never enlarges. A usable height of 768 allows 706.56, a factor of
  // 0.736, and so a window of 397 by 706; at 1080 the factor stays 1. The desktop's width plays no
  // part.
  return Vec2(kUsualSize) * std::min(1.f, desktop.h * kMaxShareOfDesktop / kUsualSize.y);
}

[[noreturn]] void Fail(std::string_view reason) {
  throw std::runtime_error("The window cannot be opened: " + std::string(reason));
}

}  // namespace

Window::Video::Video() {
  const ForeignMemory foreign;
  // The click that brings the window to the front also presses what it lands on.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  // Asks X11 desktops not to turn off their compositor for this window.
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) Fail(SDL_GetError());
  // Without a display SDL falls back on a window that nobody can see or close.
  if (!SDL_getenv("SDL_VIDEODRIVER") && SDL_GetCurrentVideoDriver() == std::string_view("offscreen")) {
    // The destructor does not run when a constructor throws, so the video started above has to be
    // stopped here.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    Fail("there is no display");
  }
}

Window::Video::~Video() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }

Window::Window(const std::string& title, std::optional<Vec2i> size) : window(nullptr, SDL_DestroyWindow) {
  const ForeignMemory foreign;
  if (!size) size = SizeForDesktop();
  // Asking for OpenGL from the start spares the renderer from replacing the window with one that has it.
  for (const Uint32 graphics : {Uint32(SDL_WINDOW_OPENGL), Uint32(0)})
    if (!window)
      window.reset(SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size->x, size->y,
                                    graphics | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
  // Still null only if both tries failed, the one with OpenGL and the one without. The message is
  // that of the last.
  if (!window) Fail(SDL_GetError());
  SDL_SetWindowMinimumSize(window.get(), kMinSide, kMinSide);
  presenter = std::make_unique<Presenter>(*window);
  // The window may have more pixels than the size asked for, or another size altogether, so the
  // screen is told the real one before the first frame.
  SyncScreenSize();
}

Window::~Window() = default;

void Window::PumpEvents() {
  // Empties SDL's queue, so events that arrive while this runs are handled too.
  for (SDL_Event event; SDL_PollEvent(&event);) Handle(event);
}

bool Window::IsMinimised() const { return SDL_GetWindowFlags(window.get()) & SDL_WINDOW_MINIMIZED; }

void Window::Show(const TriangleList& frame) {
  const ForeignMemory foreign;
  presenter->Show(frame);
}

void Window::Handle(const SDL_Event& event) {
  switch (event.type) {
    // SDL sends this for the close button, and for SIGTERM and SIGINT. Said in the log, since nothing else tells a
    // quit from outside from a crash once the window has gone.
    case SDL_QUIT:
      Log::Info("Quitting: the window was closed or the system asked the game to end.");
      Application::Quit();
      break;
    case SDL_WINDOWEVENT: HandleWindowEvent(event.window.event); break;
    case SDL_MOUSEMOTION: Input::QueuePointerMove(ToScreen(event.motion.x, event.motion.y)); break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // The order matters: `Input` puts off a move that follows a button change, so the position
      // has to be queued first for the click to be seen where it happened. It is queued even if
      // the button is one that the program does not know.
      Input::QueuePointerMove(ToScreen(event.button.x, event.button.y));
      if (const auto button = ToButton(event.button.button))
        Input::QueuePointerButton(*button, event.type == SDL_MOUSEBUTTONDOWN);
      break;
    case SDL_MOUSEWHEEL: Input::QueueWheel({event.wheel.preciseX, event.wheel.preciseY}); break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // SDL sends further key-down events while a key is held. They are passed on as they are, and
      // `Input` makes repeats of them.
      if (const auto key = ToKey(event.key.keysym.sym)) Input::QueueKey(*key, event.type == SDL_KEYDOWN);
      break;
    case SDL_TEXTINPUT: Input::QueueText(event.text.text); break;
  }
}

void Window::HandleWindowEvent(int kind) {
  switch (kind) {
    case SDL_WINDOWEVENT_SIZE_CHANGED: SyncScreenSize(); break;
    case SDL_WINDOWEVENT_FOCUS_GAINED: Application::SetFocused(true); break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      // The release waits in the queue for a later frame, whereas the focus event on the next line
      // is raised at once, so its handlers still find the keys held.
      Input::QueueReleaseAll();
      Application::SetFocused(false);
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    // Only minimising pauses; the other two resume.
    case SDL_WINDOWEVENT_RESTORED: Application::SetPaused(kind == SDL_WINDOWEVENT_MINIMIZED); break;
  }
}

void Window::SyncScreenSize() {
  Vec2i size;
  SDL_GetWindowSizeInPixels(window.get(), &size.x, &size.y);
  // Setting the same size again would discard the safe area and raise a change for nothing.
  if (size != Screen::Size()) Screen::SetSize(size);
}

Vec2 Window::ToScreen(int x, int y) const {
  Vec2i points;
  SDL_GetWindowSize(window.get(), &points.x, &points.y);
  // SDL counts points from the top left, the screen pixels from the bottom left. The halves aim at
  // the middle of a point. In a window of 540 by 960 points with 1080 by 1920 pixels, (0, 0)
  // becomes (0.5, 959.5) and then (1, 1919).
  return Vec2(x + 0.5f, points.y - y - 0.5f) * Vec2(Screen::Size()) / Vec2(points);
}

}  // namespace Platform
