#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Platform {

/// What the cloud analytics platform answers when asked whether it can run on this device.
enum class CloudDependencyStatus { Available, UnavailableDisabled, UnavailableMissing, UnavailableOther };

/// One text parameter of a cloud event, by its name on the platform.
struct CloudParameter {
  std::string name;
  std::string value;
  bool operator==(const CloudParameter&) const = default;
};

/// A cloud analytics platform that logs named events with text parameters.
class CloudAnalyticsService {
public:
  virtual ~CloudAnalyticsService() = default;
  /// Asks whether the platform can be used, and when it can, makes its default application before answering.
  /// `continuation` may run on a worker thread: it must touch only what it captured, and nothing of the main thread's.
  virtual void CheckDependencies(std::function<void(CloudDependencyStatus)> continuation) = 0;
  /// On the main thread only.
  virtual void LogEvent(std::string name, std::vector<CloudParameter> parameters) = 0;
};

/// Stands in for the platform: its check answers on the worker thread, with the status a test chose, and the events it
/// is told to log are kept here instead of being sent.
class SimulatedCloudAnalytics : public CloudAnalyticsService {
public:
  struct LoggedEvent {
    std::string name;
    std::vector<CloudParameter> parameters;
  };

  void CheckDependencies(std::function<void(CloudDependencyStatus)> continuation) override;
  void LogEvent(std::string name, std::vector<CloudParameter> parameters) override {
    logged.push_back({std::move(name), std::move(parameters)});
  }

  /// Answers a check that `holdAnswer` kept waiting, on the worker thread.
  void Answer();

  CloudDependencyStatus status = CloudDependencyStatus::Available;
  /// Keeps the check's answer back until `Answer`, as a slow platform would.
  bool holdAnswer = false;
  std::vector<LoggedEvent> logged;

private:
  std::function<void(CloudDependencyStatus)> pending;
};

namespace CloudAnalytics {

/// The installed platform, or a stand-in.
CloudAnalyticsService& Service();
void Install(std::unique_ptr<CloudAnalyticsService> service);
/// Installs a stand-in, which lasts until shutdown or the next `Install`.
SimulatedCloudAnalytics& Simulate();

}  // namespace CloudAnalytics
}  // namespace Platform
