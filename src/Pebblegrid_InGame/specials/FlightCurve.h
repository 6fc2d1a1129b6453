#pragma once

#include "Platform/Prelude.h"

/// The curves that homing effects fly along.
namespace Pebblegrid::FlightCurve {

/// A control point beside `start`, to a side drawn from the board's stream. It lies `distanceScale` times the way out,
/// and even a short way counts as six cells.
Vec3 GetPointPos(const Vec3& start, const Vec3& end, float distanceScale);
/// A rough length, which leaves out the first tenth of the curve.
float GetBezierDistance(const Vec3& start, const Vec3& center, const Vec3& target);

}  // namespace Pebblegrid::FlightCurve
