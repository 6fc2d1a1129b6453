#pragma once

#include "Pebblegrid_InGame/board/MonoSingleton.h"
#include "Pebblegrid_MapTool/net/Packets.h"
#include "Platform/core/Event.h"
#include "Platform/core/Log.h"
#include "Platform/core/OrderedMap.h"
#include "Platform/core/ProcessState.h"
#include "Platform/core/Record.h"
#include "Platform/core/Routine.h"
#include "Platform/net/Http.h"

namespace Pebblegrid {

/// Posts to the tool server and hands back the `data` of its reply. Every call has a request of its own, so calls may
/// overlap. Either callback may be empty. A refusal is logged as a warning, and the lack of a readable reply as an
/// error.
class NetworkManager : public MonoSingleton<NetworkManager> {
public:
  using Form = OrderedMap<std::string, std::string>;

  static constexpr float defaultTimeout = 30;
  /// How often a request that got no answer is sent again, and the seconds in between.
  static constexpr int defaultReties = 3;
  static constexpr float defaultSecondDelay = 2;
  static inline ProcessState<std::string> DeviceId;

  static void SetDeviceId(std::string deviceId) { *DeviceId = std::move(deviceId); }

  template <class T>
  void Request(std::string_view endPointUrl, const Described auto& body, OnReply<T> success, Action fail) {
    std::string json = ToJson(body);
    Log::Debug("RequestBody : {}", json);
    StartRoutine(Send(JsonPost(endPointUrl, std::move(json)), WithData(std::move(success)), std::move(fail)));
  }
  void Request(std::string_view endPointUrl, const Described auto& body, Action success, Action fail) {
    StartRoutine(Send(JsonPost(endPointUrl, ToJson(body)), WithoutData(std::move(success)), std::move(fail)));
  }
  void Request(std::string_view endPointUrl, Action success, Action fail);

  /// A form is sent with the platform and the device id added.
  template <class T>
  void Request(std::string_view endPointUrl, Form form, OnReply<T> success, Action fail) {
    StartRoutine(Send(FormPost(endPointUrl, std::move(form)), WithData(std::move(success)), std::move(fail)));
  }
  void Request(std::string_view endPointUrl, Form form, Action success, Action fail);

private:
  /// Reads a successful reply and gives the call to make with it. The two are apart so that a fault in the callback is
  /// not taken for one in the reply.
  using Reader = std::function<Action(const JsonReader&)>;

  template <class T>
  static Reader WithData(OnReply<T> success) {
    return [success](const JsonReader& reply) -> Action {
      return [success, data = Read<Response<T>>(reply).data] {
        if (success) success(data);
      };
    };
  }
  static Reader WithoutData(Action success);

  static HttpRequest JsonPost(std::string_view endPointUrl, std::string json);
  static HttpRequest FormPost(std::string_view endPointUrl, Form form);
  static Routine Send(HttpRequest request, Reader read, Action fail);
  static void Deliver(const HttpResponse& response, const Reader& read, const Action& fail);
};

}  // namespace Pebblegrid
