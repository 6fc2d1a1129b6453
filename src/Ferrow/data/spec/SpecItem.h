#pragma once

#include "Ferrow/data/spec/SpecRowJson.h"

/// The level from which an item may be used. Read by plain field matching, so a text in place of a number is an error.
struct SpecItem {
  /// An `ItemType` value.
  int id = 0;
  SpecText name;
  SpecText desc;
  int unlock_level = 0;

  DESCRIBE(SpecItem, id, name, desc, unlock_level)
};
