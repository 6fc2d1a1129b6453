/*
 * Collects the gallery's pages and runs them one after another from main. Pages register
 * themselves during static initialization, so the map is full before main starts, and they run in
 * order of name. A listener counts logged errors as faults, including those Shoot logs for faint
 * labels, and the count decides the exit code.
 */
#include "gallery/Gallery.h"

#include <map>

#include "Pebblegrid_InGame/level/LWRandom.h"
#include "Platform/Prelude.h"
#include "Platform/core/FrameLoop.h"
#include "Platform/core/Log.h"
#include "Platform/core/Random.h"
#include "Platform/device/CommandLine.h"
#include "Platform/render/Rendering.h"
#include "Platform/render/Texture.h"
#include "Platform/storage/DataFolder.h"
#include "support/platform/ContrastCheck.h"

namespace {

// The map is a local static because registrations in other source files may run before this file's
// own statics exist. Its keys are views, so a name must outlive the map, as the macro's string
// literals do.
std::map<std::string_view, Gallery::Page>& Pages() {
  static std::map<std::string_view, Gallery::Page> pages;
  return pages;
}

}  // namespace

// A second page of the same name is not stored: the first stays and the result is false.
bool Gallery::Register(std::string_view name, Page page) { return Pages().emplace(name, page).second; }

// A faint label doesn't stop the picture from being saved, but each one logs an error and so adds
// a fault to the run.
void Gallery::Shoot(std::string_view name) {
  const Texture shot = Rendering::Screenshot();
  for (const ContrastCheck::Reading& faint : ContrastCheck::FaintLabels(shot))
    Log::Error("{}: \"{}\" at {} reads at {:.1f}:1 against what is behind it, below {}:1", name, faint.text,
               faint.label, faint.ratio, ContrastCheck::kLeastRatio);
  Save(name, shot);
}

void Gallery::Save(std::string_view name, const Texture& picture) {
  std::filesystem::create_directories(folder);
  picture.SavePng(folder / fmt::format("{}.png", name));
  ++shotCount;
}

int main(int argc, char** argv) {
  std::string folder;
  std::string only;
  CommandLine flags("ferrow-gallery", "Writes a picture of every screen, popup and set of pieces.");
  flags.Add("OUT_DIR", folder, "The folder for the pictures");
  flags.Add("--only", only, "Only the pages whose name contains this");
  if (const std::optional<int> exitCode = flags.Parse(argc, argv)) return *exitCode;

  int faults = 0;
  const Log::Listener watch([&](LogLevel level, std::string_view message) {
    if (level == LogLevel::Error || message.starts_with(Log::kMissingPrefix)) ++faults;
  });
  DataFolder::UseTemporaryByDefault();
  Gallery gallery(folder);
  for (const auto& [name, page] : Pages()) {
    // An empty filter is found in every name, so all pages run without the flag.
    if (name.find(only) == name.npos) continue;
    // The board's streams too: outside a level they follow the clock, and the lobby draws album pieces from them.
    Random::Seed(1);
    Pebblegrid::LWRandom::ResetAllGlobalRandoms(1);
    Contain(name, [&] { page(gallery); });
    FrameLoop::Shutdown();
  }
  fmt::print("{} pictures, {} faults\n", gallery.ShotCount(), faults);
  // A filter that matches no page leaves no pictures, which fails the run even with 0 faults.
  return faults == 0 && gallery.ShotCount() > 0 ? 0 : 1;
}
