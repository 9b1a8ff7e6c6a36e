/*
 * Checks the message catalogue and the choice of its language. Two tests walk each pair of
 * language and message through TextIn, so a new text is covered without a new case here: one
 * checks field width and the Shift-JIS round trip, the other the "%s" arguments. The remaining
 * tests pin down examples: SetLanguage steering Tr, codes turned into languages, and locale
 * variables turned into a language.
 */
#include "platform/catalogue.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/encoding.h"
#include "platform/locale_language.h"

namespace bittiler {
namespace {

// Counts matches that do not overlap, since each search resumes behind the last match. The part
// must not be empty: the search would then never advance.
int Count(std::string_view text, std::string_view part) {
  int count = 0;
  for (std::size_t at = text.find(part); at != std::string_view::npos;
       at = text.find(part, at + part.size())) {
    ++count;
  }
  return count;
}

// The text without its argument, which is fitted to what is left of the field when it is shown.
std::string Fixed(std::string_view text) {
  std::string fixed(text);
  // Only the first "%s" goes, which is enough because the argument test below allows at most one
  // per text.
  if (const std::size_t at = fixed.find("%s"); at != std::string::npos) fixed.erase(at, 2);
  return fixed;
}

TEST(CatalogueTest, EveryTextOfEveryLanguageFitsItsFieldAndTheTextLayer) {
  // Both enumerations are walked by casting an index, so their values must run from 0 without gaps
  // up to the counts.
  for (int l = 0; l < kLanguageCount; ++l) {
    const auto language = static_cast<Language>(l);
    for (int m = 0; m < kMessageCount; ++m) {
      const auto id = static_cast<Msg>(m);
      const std::string_view text = TextIn(language, id);
      SCOPED_TRACE(std::string(LanguageCode(language)) + " " + std::string(MessageKey(id)) +
                   ": \"" + std::string(text) + "\"");
      EXPECT_FALSE(text.empty());
      EXPECT_LE(ShiftJisLength(Fixed(text)), MessageCells(id));
      // A character the text layer cannot hold would show as "?".
      EXPECT_EQ(ShiftJisToUtf8(Utf8ToShiftJis(text)), text);
      EXPECT_EQ(text.find('\n'), std::string_view::npos);
    }
  }
}

TEST(CatalogueTest, EveryLanguageTakesTheSameArgumentsAsTheTemplate) {
  for (int m = 0; m < kMessageCount; ++m) {
    const auto id = static_cast<Msg>(m);
    SCOPED_TRACE(std::string(MessageKey(id)));
    const int arguments = Count(TextIn(Language::en, id), "%s");
    EXPECT_LE(arguments, 1);
    for (int l = 0; l < kLanguageCount; ++l) {
      const std::string_view text = TextIn(static_cast<Language>(l), id);
      EXPECT_EQ(Count(text, "%s"), arguments);
      // With equal counts of "%" and "%s", no other percent sign can be present: "100%" would
      // count 1 against 0, and "%%" 2 against 0.
      EXPECT_EQ(Count(text, "%"), arguments);
    }
  }
}

TEST(CatalogueTest, TheChosenLanguageIsWhatTrReturns) {
  SetLanguage(Language::en);
  EXPECT_EQ(Tr(Msg::MenuLoad), "  Load  ");
  EXPECT_EQ(CurrentLanguage(), Language::en);
  // The choice stays in force after the call, so Japanese is still selected when this test ends.
  SetLanguage(Language::ja);
  EXPECT_EQ(Tr(Msg::MenuLoad), "読み込み");
  EXPECT_EQ(Tr(Msg::ErrorFileNotFound), "ファイルが見つかりません");
}

TEST(CatalogueTest, CodesAndLocaleNamesNameTheirLanguage) {
  EXPECT_EQ(LanguageOfCode("ja"), Language::ja);
  EXPECT_EQ(LanguageOfCode("en"), Language::en);
  EXPECT_EQ(LanguageOfCode("ja_JP.UTF-8"), Language::ja);
  EXPECT_EQ(LanguageOfCode("en_GB@euro"), Language::en);
  EXPECT_EQ(LanguageOfCode("de_DE.UTF-8"), std::nullopt);
  // Sharing the first two letters is not enough; the code must end there or go on with a
  // separator, as in "ja_JP".
  EXPECT_EQ(LanguageOfCode("jap"), std::nullopt);
  EXPECT_EQ(LanguageOfCode(""), std::nullopt);
}

struct LocaleCase {
  LocaleVariables locale;
  Language expected;
};

// The initialisers are positional: LANGUAGE, LC_ALL, LC_MESSAGES, LANG. No locale or the C locale
// gives Japanese, while a real locale without a catalogue gives English. In "::ja_JP" the empty
// entries are skipped, so Japanese wins over the English LANG.
TEST(LocaleLanguageTest, TheLocaleChoosesAsGettextDoes) {
  const LocaleCase cases[] = {
      {{}, Language::ja},
      {{"", "", "", "C"}, Language::ja},
      {{"", "", "", "POSIX"}, Language::ja},
      {{"", "", "", "C.UTF-8"}, Language::ja},
      {{"", "", "", "ja_JP.UTF-8"}, Language::ja},
      {{"", "", "", "ja_JP.eucJP"}, Language::ja},
      {{"", "", "", "de_DE.UTF-8"}, Language::en},
      {{"", "", "", "en_US.UTF-8"}, Language::en},
      {{"", "", "", "fr_FR"}, Language::en},
      // LC_ALL before LC_MESSAGES before LANG.
      {{"", "de_DE.UTF-8", "ja_JP.UTF-8", "ja_JP.UTF-8"}, Language::en},
      {{"", "", "ja_JP.UTF-8", "de_DE.UTF-8"}, Language::ja},
      {{"", "C", "", "de_DE.UTF-8"}, Language::ja},
      // LANGUAGE: a list, the first language with a catalogue wins; none known is the template.
      {{"fr:ja:en", "", "", "de_DE.UTF-8"}, Language::ja},
      {{"en", "", "", "ja_JP.UTF-8"}, Language::en},
      {{"fr", "", "", "ja_JP.UTF-8"}, Language::en},
      {{"::ja_JP", "", "", "en_GB.UTF-8"}, Language::ja},
      // ... and it is ignored in the C locale.
      {{"en", "", "", ""}, Language::ja},
      {{"en", "C", "", "de_DE.UTF-8"}, Language::ja},
  };
  for (const LocaleCase& c : cases) {
    SCOPED_TRACE("LANGUAGE=" + std::string(c.locale.language) +
                 " LC_ALL=" + std::string(c.locale.lc_all) + " LC_MESSAGES=" +
                 std::string(c.locale.lc_messages) + " LANG=" + std::string(c.locale.lang));
    EXPECT_EQ(LanguageForLocale(c.locale), c.expected);
  }
}

}  // namespace
}  // namespace bittiler
