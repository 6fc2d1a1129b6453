/*
 * Deletes the downloaded folder tree; a missing folder counts as success, and a file system error
 * becomes a warning, not an exception.
 */
#include "Ferrow/data/spec/DefaultSpecDataSaver.h"

#include "Platform/core/Log.h"

using namespace Platform;

void DefaultSpecDataSaver::RemoveAllSavedSpecData() {
  std::error_code error;
  std::filesystem::remove_all(SpecDataSavePath::PersistentDataSavePath(), error);
  if (error) Log::Warning("The downloaded design data cannot be deleted: {}", error.message());
}
