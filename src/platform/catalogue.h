// Every text the program shows, in the language chosen at start: Tr(Msg::MenuLoad). The texts
// are written in assets/po (gettext's .po files) and compiled into the program by the build.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/catalogue_ids.h"

namespace bittiler {

namespace catalogue_detail {
extern const std::string_view* g_texts;
}

// The chosen language's text: an array lookup, cheap enough for every redraw.
inline std::string_view Tr(Msg id) {
  return catalogue_detail::g_texts[static_cast<int>(id)];
}
// The text with its "%s" replaced by `argument`.
std::string TrWith(Msg id, std::string_view argument);

void SetLanguage(Language language);
Language CurrentLanguage();
std::string_view LanguageCode(Language language);
// The language of a code such as "en", or of a locale name such as "ja_JP.UTF-8".
std::optional<Language> LanguageOfCode(std::string_view code);

std::string_view MessageKey(Msg id);
// The text cells of the field `id` is shown in.
int MessageCells(Msg id);
std::string_view TextIn(Language language, Msg id);

}  // namespace bittiler
