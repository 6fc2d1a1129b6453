#pragma once

#include "Platform/Prelude.h"

class Driver;

/// Plays the running level as an attentive person would, through the real pointer: the tutorial's move while a
/// tutorial shows one (its booster included), else the move that the tester's smart player values most.
class HandPlayer {
public:
  explicit HandPlayer(Driver& driver) : driver(driver) {}

  /// Whether a move now would be taken: the level plays, the board is still and unlocked.
  static bool TakesAMove();
  /// Makes one move if the board takes one now, and lets the board settle. False when there was none to make.
  bool PlayMove();
  /// Moves until the level takes no more moves: it was won, or lost, or a popup covers it.
  void PlayWhileTheBoardTakesMoves(float limitSeconds = 600);

  int movesMade = 0;

private:
  /// A tutorial that hands over a booster: its free copy is tapped, then its target.
  bool PlayBoosterStep();

  Driver& driver;
};
