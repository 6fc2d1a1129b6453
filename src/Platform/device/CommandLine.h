#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Platform/core/Math.h"

namespace Platform {

/// A program's flags. A name that begins with "--" is an option; any other is a required argument. Every program has
/// `--help` and `--version`.
class CommandLine {
public:
  CommandLine(std::string program, std::string description);
  ~CommandLine();

  void Add(const std::string& name, std::string& value, const std::string& help);
  /// A size written as WxH.
  void Add(const std::string& name, std::optional<Vec2i>& size, const std::string& help);

  /// Fills the values. After printing the help or the version, or one line about a bad flag, it returns the code to
  /// exit with.
  std::optional<int> Parse(int argc, char** argv);

  /// The version of the programs, such as "1.0.0".
  static std::string Version();

private:
  struct Parser;
  std::unique_ptr<Parser> parser;
};

}  // namespace Platform
