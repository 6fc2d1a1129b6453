/*
 * Starts the level that Build stored in it, and quits the application on escape.
 */
#include "Ferrow/sample/SampleLevelScene.h"

#include "Ferrow/sample/SampleLevel.h"
#include "Platform/device/Application.h"

void SampleLevelScene::Start() { level->Play(); }

void SampleLevelScene::OnPressEscapeButton() { Application::Quit(); }
