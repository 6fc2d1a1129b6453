#pragma once

#include <string>
#include <vector>

#include "Platform/Prelude.h"

/// The friends reply of the social-login service, as far as the game reads it.
struct FB_Friends_Pictrue_Data {
  bool is_silhouette = false;
  std::string url;
  DESCRIBE(FB_Friends_Pictrue_Data, is_silhouette, url)
};

struct FB_Friends_Picture {
  FB_Friends_Pictrue_Data data;
  DESCRIBE(FB_Friends_Picture, data)
};

struct FB_Friends_Data {
  std::string first_name;
  std::string id;
  std::string name;
  FB_Friends_Picture picture;
  DESCRIBE(FB_Friends_Data, first_name, id, name, picture)
};

struct FB_Friends {
  std::vector<FB_Friends_Data> data;
  DESCRIBE(FB_Friends, data)
};
