#pragma once

#include "Ferrow/data/spec/SpecRowJson.h"

/// One tunable option of the design data: an upper-case key such as "LIFE_MAX_COUNT" and its value as text. When two
/// rows carry the same key, the later one wins.
struct SpecOptionData {
  /// Nothing reads it.
  int id = 0;
  SpecText option_id;
  SpecText option_value;

  DESCRIBE_SPEC_ROW(SpecOptionData, id, option_id, option_value)
};
