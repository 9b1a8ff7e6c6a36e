// The language a program without --lang speaks, chosen from the locale as gettext chooses:
// LANGUAGE (a list, first known entry wins) unless the locale is C, else the first of LC_ALL,
// LC_MESSAGES and LANG that is set. An unset, C or POSIX locale gets the original's Japanese;
// a locale or list of languages without a catalogue gets English, the template's own.
#pragma once

#include <string_view>

#include "platform/catalogue_ids.h"

namespace bittiler {

struct LocaleVariables {
  std::string_view language;  // LANGUAGE
  std::string_view lc_all;
  std::string_view lc_messages;
  std::string_view lang;
};

Language LanguageForLocale(const LocaleVariables& locale);
LocaleVariables LocaleFromEnvironment();

}  // namespace bittiler
