// The start of load, delete and compare: the file selector on page 0, offering the pictures.
#pragma once

#include <string>
#include <string_view>

#include "platform/catalogue.h"

namespace bittiler {

// The DOS path of the file matching `patterns` ("*.GRA;*.MAG") the user chose, with the
// selector still on page 0 and the text-cell pointer on; when the user chose none, empty, and
// the main screen is back.
std::string ChoosePictureFile(std::string_view patterns, Msg prompt);

}  // namespace bittiler
