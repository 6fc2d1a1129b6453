#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Pebblegrid {

class BlockObject;

/// While one holds, a piece that leaves the board (`BlockObject::OnDespawn`) goes through all of its leaving but its
/// going back to the pool with its view, which waits here, in the order the pieces left, for the caller to send back
/// with `ReturnUpTo`, and the rest as the hold ends. A colour special's bombs leave by the hundred in one step of a
/// frame, and a piece's leaving and then its return to the pool, piece after piece, run through more code than the
/// processor's instruction cache holds; all the leavings and then all the returns each stay in it. Nothing draws in
/// between, so nothing shown differs; what hears of a piece's leaving finds its view still with it.
///
/// A hold ends in the frame it began in. Nothing is deleted before the end of its frame (a destroyed node waits for
/// it), so the pieces are held by address: a handle to each would reach its anchor at the hold, at the return and as
/// the hold ends, three cold lines a piece for the hundreds of bombs that a colour special sets off.
class HeldReturns {
public:
  HeldReturns();
  HeldReturns(const HeldReturns&) = delete;
  HeldReturns& operator=(const HeldReturns&) = delete;
  /// Stops holding and sends back whatever still waits.
  ~HeldReturns();

  /// The hold that a leaving piece waits in, or null.
  static HeldReturns* Current();

  /// How many pieces have left under it so far.
  size_t Count() const { return pieces.size(); }
  /// A piece that has left, for sending back later.
  void Hold(BlockObject& piece);
  /// Stops holding: a piece that leaves from now on goes back at once.
  void Stop();
  /// Sends back, in the order they left, the pieces before the `count`th that wait still. It stops holding first.
  void ReturnUpTo(size_t count);

private:
  std::vector<BlockObject*> pieces;
  size_t returned = 0;
#ifndef NDEBUG
  /// The frame it began in, which it must end in.
  std::int64_t frame;
#endif
  HeldReturns* outer = nullptr;
  bool isHolding = true;
};

}  // namespace Pebblegrid
