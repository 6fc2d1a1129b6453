#include "Ferrow/data/player/SessionManager.h"

#include "Ferrow/data/player/TickTimeManager.h"
#include "Platform/device/Application.h"

void SessionManager::Awake() {
  MonoSingleton::Awake();
  if (Find() != this) return;
  Application::OnPause().Subscribe(this, &SessionManager::OnApplicationPause);
  Application::OnQuit().Subscribe(this, &SessionManager::OnApplicationQuit);
  TickTimeManager::AddEvent(this, &SessionManager::CountSessionTime);
}

void SessionManager::OnDestroy() {
  Application::OnPause().Unsubscribe(this, &SessionManager::OnApplicationPause);
  Application::OnQuit().Unsubscribe(this, &SessionManager::OnApplicationQuit);
  TickTimeManager::RemoveEvent(this, &SessionManager::CountSessionTime);
  MonoSingleton::OnDestroy();
}

void SessionManager::OnApplicationPause(bool isPaused) {
  // Coming back is the end of a pause; a window that merely loses focus has not gone to the background.
  if (isPaused)
    onApplicationPause.Raise("background hook");
  else
    onApplicationFocus.Raise("return hook");
}

void SessionManager::OnApplicationQuit() { onApplicaionQuit.Raise("quit hook"); }
