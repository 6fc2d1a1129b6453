#pragma once

/// Tells the scene loader how to build each scene of the game, under its `E_SCENE` name.
namespace GameScenes {

void Register();

}  // namespace GameScenes
