// The compiled message catalogue as the generator writes it from assets/po: for every text its
// name and field width, and its wording in every language.
#pragma once

#include <string_view>

#include "platform/catalogue_ids.h"

namespace bittiler {

struct CatalogueEntry {
  std::string_view key;  // the msgctxt, the Msg constant's name
  int cells;             // the text cells of the field the text is shown in
};

struct CatalogueData {
  std::string_view codes[kLanguageCount];
  CatalogueEntry entries[kMessageCount];
  std::string_view texts[kLanguageCount][kMessageCount];
};

extern const CatalogueData kCatalogue;

}  // namespace bittiler
