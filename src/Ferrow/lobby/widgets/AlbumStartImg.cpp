/*
 * Fills in an album cover's texts and completion mark. Each setter works alone, in any order, and
 * skips parts that are not bound.
 */
#include "Ferrow/lobby/widgets/AlbumStartImg.h"

#include <fmt/format.h>

#include "Platform/core/DateTime.h"
#include "Platform/scene/ComponentRegistry.h"
#include "Platform/ui/Label.h"

REGISTER_COMPONENT(AlbumStartImg);

void AlbumStartImg::SetTextAlbum(int current, int max, const std::string&) {
  if (txtAlbum) txtAlbum->SetText(fmt::format("{}/{}", current, max));
}

void AlbumStartImg::SetData(const std::string& date) {
  const std::optional<DateTime> parsed = DateTime::Parse(date);
  if (!parsed || !txtDate) return;
  txtDate->SetText(fmt::format("{}/{}/{}", parsed->Month(), parsed->Day(), parsed->Year()));
}

// All marks are cleared first, so an index outside the list, such as -1, leaves none showing.
void AlbumStartImg::SetComplete(int idx) {
  for (const Ref<Node>& mark : objCom)
    if (mark) mark->SetActive(false);
  if (idx >= 0 && idx < static_cast<int>(objCom.size()) && objCom[static_cast<std::size_t>(idx)])
    objCom[static_cast<std::size_t>(idx)]->SetActive(true);
}
