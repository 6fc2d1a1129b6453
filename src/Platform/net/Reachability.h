#pragma once

#include "Platform/core/Event.h"

namespace Platform {

/// Whether the device has a network. It has one until something says otherwise; whether a server answers on it is for
/// a request to find out.
namespace Reachability {

bool IsReachable();
/// Cutting the network fails the requests in flight and every new one.
void Set(bool isReachable);
Event<bool>& OnChanged();

}  // namespace Reachability
}  // namespace Platform
