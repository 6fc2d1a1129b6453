#pragma once

#include <functional>

#include "Platform/core/Event.h"
#include "Platform/ui/kit/Compose.h"

namespace Platform::Kit {

[[noreturn]] void ThrowNoOwner(const std::type_info& owner);

/// What a control calls: a method of the component whose layout is running, or of one around it.
///
///     &PopupAsk::OnClickYes        {&PopupShop::OnClickTab, 2}        [] { Browser::Open(kHelp); }
///
/// The method takes the arguments given here and then, if it wants it, the control's value. A lambda may not capture:
/// in a clone of the layout it would still point at the original, whereas a method is called on the clone.
template <class... Args>
class Handler {
public:
  Handler() = default;

  template <class Owner, class... Params, class... Given>
    requires(std::invocable<void(Params...), Given..., Args...> || std::invocable<void(Params...), Given...>)
  Handler(void (Owner::*method)(Params...), Given... given) {
    const Ref<Owner> owner = ComposedRoot().GetInParents<Owner>();
    if (!owner) ThrowNoOwner(typeid(Owner));
    call = [owner, method, given...]([[maybe_unused]] Args... args) {
      if constexpr (sizeof...(Params) == sizeof...(Given))
        ((*owner).*method)(given...);
      else
        ((*owner).*method)(given..., args...);
    };
  }

  template <std::convertible_to<void (*)(Args...)> Function>
  Handler(Function function) : call(function) {}

  /// Has the event of a component on `node` call this, in clones of the node too.
  void Connect(Node& node, Event<Args...>& event) const {
    if (call) event.Subscribe(&node.Add<Relay>(call), &Relay::Call);
  }

  explicit operator bool() const { return call != nullptr; }

private:
  class Relay : public Component {
  public:
    explicit Relay(std::function<void(Args...)> call) : call(std::move(call)) {}
    void Call(Args... args) { call(args...); }

  private:
    std::function<void(Args...)> call;
  };

  std::function<void(Args...)> call;
};

}  // namespace Platform::Kit
