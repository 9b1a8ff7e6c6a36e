/*
 * Copies the locale variables from the environment into views, then chooses the catalogue language
 * from them without touching the environment again.
 */
#include "platform/locale_language.h"

#include <cstdlib>
#include <optional>

#include "platform/catalogue.h"

namespace bittiler {
namespace {

bool IsCLocale(std::string_view name) {
  return name.empty() || name == "C" || name == "POSIX" || name.starts_with("C.");
}

// An unset variable and an empty one both give an empty view. The view points into the
// environment's own storage, so it must be used before the environment changes.
std::string_view Variable(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string_view{} : std::string_view{value};
}

}  // namespace

Language LanguageForLocale(const LocaleVariables& locale) {
  std::string_view name = locale.lc_all;
  if (name.empty()) name = locale.lc_messages;
  if (name.empty()) name = locale.lang;
  // Tested before LANGUAGE, so LC_ALL=C wins over any language list.
  if (IsCLocale(name)) return Language::ja;
  if (!locale.language.empty()) {
    std::string_view list = locale.language;
    while (!list.empty()) {
      const std::size_t colon = list.find(':');
      const std::string_view item = list.substr(0, colon);
      // An empty entry, as in the middle of "a::b", is passed over.
      if (const std::optional<Language> known = LanguageOfCode(item); known && !item.empty())
        return *known;
      list = colon == std::string_view::npos ? std::string_view{} : list.substr(colon + 1);
    }
    return Language::en;
  }
  return LanguageOfCode(name).value_or(Language::en);
}

LocaleVariables LocaleFromEnvironment() {
  return {Variable("LANGUAGE"), Variable("LC_ALL"), Variable("LC_MESSAGES"), Variable("LANG")};
}

}  // namespace bittiler
