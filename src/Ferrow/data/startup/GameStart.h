#pragma once

/// What the game does before its first frame, in the program and in every journey: the analytics client, the popup
/// and scene catalogues, and the first scene, whose controller takes it from there.
namespace GameStart {

void Begin();

}  // namespace GameStart
