#include "Platform/device/CommandLine.h"

#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <charconv>

namespace Platform {
namespace {

constexpr int kBadFlagExitCode = 2;
constexpr int kSmallestSide = 100;
constexpr int kLargestSide = 8192;

std::optional<int> ParseSide(std::string_view text) {
  int side = 0;
  const char* end = text.data() + text.size();
  const bool isValid =
      std::from_chars(text.data(), end, side).ptr == end && side >= kSmallestSide && side <= kLargestSide;
  return isValid ? std::optional(side) : std::nullopt;
}

}  // namespace

struct CommandLine::Parser : CLI::App {
  using App::App;
};

CommandLine::CommandLine(std::string program, std::string description)
    : parser(std::make_unique<Parser>(std::move(description), std::move(program))) {}

CommandLine::~CommandLine() = default;

void CommandLine::Add(const std::string& name, std::string& value, const std::string& help) {
  parser->add_option(name, value, help)->required(!name.starts_with("--"));
}

void CommandLine::Add(const std::string& name, Vec2i& size, const std::string& help) {
  const auto read = [name, &size](const std::string& text) {
    const size_t by = text.find('x');
    const std::optional<int> width = ParseSide(text.substr(0, by));
    const std::optional<int> height = by == text.npos ? std::nullopt : ParseSide(text.substr(by + 1));
    if (!width || !height)
      throw CLI::ValidationError(name, fmt::format("expected WxH, each from {} to {}", kSmallestSide, kLargestSide));
    size = {*width, *height};
  };
  parser->add_option_function<std::string>(name, read, help)->type_name("WxH");
}

std::optional<int> CommandLine::Parse(int argc, char** argv) {
  try {
    parser->parse(argc, argv);
    return std::nullopt;
  } catch (const CLI::Success& help) {
    return parser->exit(help);
  } catch (const CLI::ParseError& error) {
    fmt::print(stderr, "{}: {}\n", parser->get_name(), error.what());
    return kBadFlagExitCode;
  }
}

}  // namespace Platform
