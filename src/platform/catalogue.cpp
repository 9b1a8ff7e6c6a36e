/*
 * Looks up the program's texts in the compiled catalogue, using language and message values as
 * array indexes. SetLanguage points g_texts, which Tr reads, at the chosen language's row and
 * records the language for CurrentLanguage, so the two have to change together.
 */
#include "platform/catalogue.h"

#include "platform/catalogue_data.h"

namespace bittiler {

namespace catalogue_detail {
// Row 0 matches the zero value g_language starts with, so Tr works before SetLanguage.
const std::string_view* g_texts = kCatalogue.texts[0];
}

namespace {

Language g_language = Language{};

}  // namespace

std::string TrWith(Msg id, std::string_view argument) {
  std::string text(Tr(id));
  const std::size_t at = text.find("%s");
  // Only the first "%s" is replaced; a text without one comes back unchanged.
  if (at != std::string::npos) text.replace(at, 2, argument);
  return text;
}

void SetLanguage(Language language) {
  g_language = language;
  catalogue_detail::g_texts = kCatalogue.texts[static_cast<int>(language)];
}

Language CurrentLanguage() {
  return g_language;
}

std::string_view LanguageCode(Language language) {
  return kCatalogue.codes[static_cast<int>(language)];
}

std::optional<Language> LanguageOfCode(std::string_view code) {
  // "ja_JP.UTF-8" is cut to "ja"; a plain "en" stays whole, as substr accepts npos.
  code = code.substr(0, code.find_first_of("_.@"));
  for (int i = 0; i < kLanguageCount; ++i) {
    if (kCatalogue.codes[i] == code) return static_cast<Language>(i);
  }
  return std::nullopt;
}

std::string_view MessageKey(Msg id) {
  return kCatalogue.entries[static_cast<int>(id)].key;
}

int MessageCells(Msg id) {
  return kCatalogue.entries[static_cast<int>(id)].cells;
}

std::string_view TextIn(Language language, Msg id) {
  return kCatalogue.texts[static_cast<int>(language)][static_cast<int>(id)];
}

}  // namespace bittiler
