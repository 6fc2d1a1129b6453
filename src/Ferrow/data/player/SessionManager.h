#pragma once

#include "Ferrow/data/player/HandlerList.h"
#include "Larchway.Module.Template/core/MonoSingleton.h"

/// Turns the application's notices of going to the background, coming back and quitting into handler lists, which
/// the save and the offline request queue hang on; and counts the seconds of the session on the one-second tick.
///
/// Made on first use, on a node of its own that outlives scene changes.
class SessionManager : public MonoSingleton<SessionManager> {
public:
  /// For the game going to the background, and for quitting, which goes to the background first.
  template <class... Handler>
  void AddPauseEvent(Handler... handler) {
    onApplicationPause.Add(handler...);
  }
  template <class... Handler>
  void RemovePauseEvent(Handler... handler) {
    onApplicationPause.Remove(handler...);
  }
  /// For the game coming back from the background.
  template <class... Handler>
  void AddFocusEvent(Handler... handler) {
    onApplicationFocus.Add(handler...);
  }
  template <class... Handler>
  void RemoveFocusEvent(Handler... handler) {
    onApplicationFocus.Remove(handler...);
  }
  template <class... Handler>
  void AddQuitEvent(Handler... handler) {
    onApplicaionQuit.Add(handler...);
  }
  template <class... Handler>
  void RemoveQuitEvent(Handler... handler) {
    onApplicaionQuit.Remove(handler...);
  }

  /// Seconds counted since this manager began.
  int SeesionTime = 0;

protected:
  void Awake() override;
  void OnDestroy() override;

private:
  void OnApplicationPause(bool isPaused);
  void OnApplicationQuit();
  void CountSessionTime() { ++SeesionTime; }

  HandlerList onApplicationPause;
  HandlerList onApplicationFocus;
  HandlerList onApplicaionQuit;
};
