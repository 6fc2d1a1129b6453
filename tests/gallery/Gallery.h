#pragma once

#include <filesystem>
#include <string_view>

namespace Platform {
class Texture;
}

/// What a gallery page takes its pictures with.
class Gallery {
public:
  using Page = void (*)(Gallery& gallery);

  explicit Gallery(std::filesystem::path folder) : folder(std::move(folder)) {}

  /// Saves the screen as it stands to `<name>.png`.
  void Shoot(std::string_view name);
  /// Saves a picture that the page has put together itself.
  void Save(std::string_view name, const Platform::Texture& picture);
  int ShotCount() const { return shotCount; }

  static bool Register(std::string_view name, Page page);

private:
  std::filesystem::path folder;
  int shotCount = 0;
};

/// A page sets something up in a fresh application, 720x1280 unless it says otherwise, and shoots it once or more.
#define GALLERY_PAGE(Name)                                                         \
  static void Name##Page(Gallery& gallery);                                        \
  static const bool kIs##Name##Registered = Gallery::Register(#Name, &Name##Page); \
  static void Name##Page(Gallery& gallery)
