/*
 * Builds a store page's address from a host setting, a fixed path and the game's escaped id, and
 * opens it in the browser.
 */
#include "Larchway.Module.Template/review/StorePage.h"

#include "Platform/core/Text.h"
#include "Platform/device/Browser.h"
#include "Platform/net/Http.h"
#include "Platform/storage/Settings.h"

using namespace Platform;

namespace {

struct Page {
  const char* hostSetting;
  const char* path;
  /// The game's id in that store.
  const char* idSetting;
};

Page PageOf(Store store) {
  switch (store) {
    case Store::Android: return {"androidStoreUrl", "store/apps/details?id={0}", "applicationId"};
    case Store::Amazon: return {"amazonStoreUrl", "gp/mas/dl/android?p={0}", "applicationId"};
    case Store::Apple: return {"appleStoreUrl", "app/id{0}", "appleStoreId"};
  }
  // Reached only by a value outside the enum, since each named store returns above.
  throw std::logic_error("a store without a page");
}

}  // namespace

std::string StorePage::Address(Store store) {
  const Page page = PageOf(store);
  std::string host = Settings::GetString(page.hostSetting);
  // The paths in the table have no leading slash, so one is added unless the host ends with it.
  if (!host.ends_with('/')) host += '/';
  return host + Text::Format(page.path, Http::Escape(Settings::GetString(page.idSetting)));
}

void StorePage::Open(Store store) { Browser::Open(Address(store)); }
