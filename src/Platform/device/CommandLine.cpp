/*
 * Wraps a CLI11 parser: the constructor sets up the version flag, `Add` ties names to the caller's
 * variables, and `Parse` fills them and turns the parser's exceptions into exit codes.
 */
#include "Platform/device/CommandLine.h"

#include <fmt/format.h>

#include <CLI/CLI.hpp>

#include "Platform/device/Application.h"

namespace Platform {
namespace {

constexpr int kBadFlagExitCode = 2;

}  // namespace

// Defined here so that the header needs nothing of CLI11.
struct CommandLine::Parser : CLI::App {
  using App::App;
};

CommandLine::CommandLine(std::string program, std::string description)
    : parser(std::make_unique<Parser>(std::move(description), program)) {
  parser->set_version_flag("--version", program + " " + Version(), "Prints the program's version and exits");
}

std::string CommandLine::Version() { return FERROW_VERSION; }

// Must stand where `Parser` is complete, or the `unique_ptr` could not delete it.
CommandLine::~CommandLine() = default;

void CommandLine::Add(const std::string& name, std::string& value, const std::string& help) {
  parser->add_option(name, value, help)->required(!name.starts_with("--"));
}

void CommandLine::Add(const std::string& name, std::optional<Vec2i>& size, const std::string& help) {
  // Holds a reference to `size`, which must therefore outlive `Parse`.
  const auto read = [name, &size](const std::string& text) {
    size = Application::ParseSize(text);
    if (!size) throw CLI::ValidationError(name, "expected a size such as 540x960");
  };
  parser->add_option_function<std::string>(name, read, help)->type_name("WxH");
}

std::optional<int> CommandLine::Parse(int argc, char** argv) {
  try {
    parser->parse(argc, argv);
    // `CLI::Success`, thrown for help and version, derives from `ParseError`, so it has to be
    // caught first or it would be reported as a bad flag.
    return std::nullopt;
  } catch (const CLI::Success& help) {
    return parser->exit(help);
  } catch (const CLI::ParseError& error) {
    fmt::print(stderr, "{}: {}\n", parser->get_name(), error.what());
    return kBadFlagExitCode;
  }
}

}  // namespace Platform
