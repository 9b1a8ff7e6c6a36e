/*
 * Feeds word lists to ParseArguments and checks which of three outcomes comes back: Run with its
 * options filled in, UsageError with a problem text, or Help with an optional topic. The lists
 * leave out the program's own name, so the first word is the command. Tests of good input assert
 * the outcome before they look at the options, and print the problem text if that fails. Tests of
 * bad input are tables of word lists, each paired with a fragment that the problem text must
 * contain. The file names are only words here; no test creates or opens them.
 */
#include "gra/arguments.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace bittiler::gra {
namespace {

using Outcome = ParsedArguments::Outcome;

// Naming the vector type here lets a test write a braced word list right in the call.
ParsedArguments Parse(std::vector<std::string> words) {
  return ParseArguments(words);
}

TEST(GraArguments, OptionsGoAnywhereAfterTheCommand) {
  // Options stand between and after the inputs, and the inputs keep their order. The "4" and "out"
  // are used up as option values, so they must not turn up among the inputs.
  const ParsedArguments a = Parse({"to-png", "a.gra", "--scale", "4", "b.gra", "-d", "out"});
  ASSERT_EQ(a.outcome, Outcome::Run) << a.problem;
  EXPECT_EQ(a.options.command, Command::ToPng);
  EXPECT_EQ(a.options.inputs, (std::vector<std::string>{"a.gra", "b.gra"}));
  EXPECT_EQ(a.options.scale, 4);
  EXPECT_EQ(a.options.directory, "out");
  // With only -d given, the output stays unset, which is different from being set to an empty
  // name.
  EXPECT_FALSE(a.options.output);

  // The --name=value form must work like the two-word form. After "--" option reading ends, so
  // "-odd.gra" is an input in spite of its leading dash.
  const ParsedArguments b =
      Parse({"sheet", "--columns=3", "-o", "s.png", "--scale=2", "--", "-odd.gra"});
  ASSERT_EQ(b.outcome, Outcome::Run) << b.problem;
  EXPECT_EQ(b.options.columns, 3);
  EXPECT_EQ(b.options.scale, 2);
  EXPECT_EQ(b.options.output, "s.png");
  EXPECT_EQ(b.options.inputs, (std::vector<std::string>{"-odd.gra"}));

  const ParsedArguments c = Parse({"from-png", "--nearest", "x.png", "-o", "X.GRA"});
  ASSERT_EQ(c.outcome, Outcome::Run) << c.problem;
  EXPECT_TRUE(c.options.nearest);
  EXPECT_EQ(c.options.output, "X.GRA");

  EXPECT_TRUE(Parse({"info", "--json", "a.gra"}).options.json);
}

TEST(GraArguments, UsageErrorsSayWhatIsWrong) {
  // The scale limits are tested from just outside, with 0 and 17, and "2x" shows that digits
  // followed by other text are refused, not cut down to 2. A known flag given a value
  // ("--nearest=1") gets its own message, while an option foreign to the command is reported as
  // unknown, and in "--json=yes" only the name before the equals sign is quoted.
  const struct {
    std::vector<std::string> words;
    const char* problem;
  } cases[] = {
      {{}, "no command given"},
      {{"convert", "a.gra"}, "unknown command 'convert'"},
      {{"info"}, "no input files"},
      {{"info", "--scale", "2", "a.gra"}, "unknown option '--scale' for info"},
      {{"to-png", "--nearest", "a.gra"}, "unknown option '--nearest' for to-png"},
      {{"from-png", "--scale", "2", "a.png"}, "unknown option '--scale' for from-png"},
      {{"to-png", "a.gra", "--scale"}, "--scale needs a value"},
      {{"to-png", "--scale", "0", "a.gra"}, "--scale must be a whole number from 1 to 16"},
      {{"to-png", "--scale", "17", "a.gra"}, "--scale must be a whole number from 1 to 16"},
      {{"to-png", "--scale", "2x", "a.gra"}, "--scale must be a whole number from 1 to 16"},
      {{"sheet", "-o", "s.png", "--columns", "0", "d"}, "--columns must be a whole number"},
      {{"to-png", "-o", "x.png", "a.gra", "b.gra"}, "-o takes one input; use -d for several"},
      {{"from-png", "-o", "x.gra", "-d", "out", "a.png"}, "-o and -d exclude each other"},
      {{"to-png", "--json=yes", "a.gra"}, "unknown option '--json'"},
      {{"from-png", "--nearest=1", "a.png"}, "--nearest takes no value"},
      {{"sheet", "d"}, "sheet needs -o SHEET.png"},
      {{"sheet", "-d", "x", "-o", "s.png", "d"}, "unknown option '-d' for sheet"},
  };
  for (const auto& c : cases) {
    const ParsedArguments parsed = ParseArguments(c.words);
    EXPECT_EQ(parsed.outcome, Outcome::UsageError) << c.problem;
    // The search accepts the fragment anywhere in the message, so wording around it may change
    // without breaking a row.
    EXPECT_NE(parsed.problem.find(c.problem), std::string::npos)
        << "wanted '" << c.problem << "', got '" << parsed.problem << "'";
  }
}

TEST(GraArguments, ThumbnailTakesAnInputAnOutputAndASize) {
  // Thumbnail has no -o: of its two plain words the first is the input and the second the output.
  const ParsedArguments a = Parse({"thumbnail", "-s", "256", "in.GRA", "out.png"});
  ASSERT_EQ(a.outcome, Outcome::Run) << a.problem;
  EXPECT_EQ(a.options.command, Command::Thumbnail);
  EXPECT_EQ(a.options.inputs, (std::vector<std::string>{"in.GRA"}));
  EXPECT_EQ(a.options.output, "out.png");
  EXPECT_EQ(a.options.thumbnail_size, 256);
  // The next three lines cover the default size of 128, the long form --size, and a value joined
  // to the short option as in -s64. A "-" counts as a plain word here, even for both places at
  // once.
  EXPECT_EQ(Parse({"thumbnail", "in.GRA", "out.png"}).options.thumbnail_size, 128);
  EXPECT_EQ(Parse({"thumbnail", "in.GRA", "--size=64", "-"}).options.thumbnail_size, 64);
  EXPECT_EQ(Parse({"thumbnail", "-s64", "-", "-"}).outcome, Outcome::Run);
}

TEST(GraArguments, TileTakesARepeatOfColumnsAndRowsOrOneForBoth) {
  // No --repeat means 3 by 3. In "4x2" the columns come first, a lone "5" sets both, and "1X16"
  // shows that a capital X works and that both limits, 1 and 16, are allowed.
  const struct {
    std::vector<std::string> words;
    int columns, rows, scale;
  } cases[] = {
      {{"tile", "a.GRA", "-o", "t.png"}, 3, 3, 1},
      {{"tile", "a.GRA", "-o", "t.png", "--repeat", "4x2", "--scale", "2"}, 4, 2, 2},
      {{"tile", "--repeat=5", "-o", "t.png", "a.GRA"}, 5, 5, 1},
      {{"tile", "a.GRA", "-o", "-", "--repeat", "1X16"}, 1, 16, 1},
  };
  for (const auto& c : cases) {
    const ParsedArguments parsed = Parse(c.words);
    // A failed ASSERT leaves the whole test, so later rows are not tried after a row that does not
    // parse.
    ASSERT_EQ(parsed.outcome, Outcome::Run) << parsed.problem;
    EXPECT_EQ(parsed.options.command, Command::Tile);
    EXPECT_EQ(parsed.options.repeat_columns, c.columns);
    EXPECT_EQ(parsed.options.repeat_rows, c.rows);
    EXPECT_EQ(parsed.options.scale, c.scale);
  }
}

TEST(GraArguments, StandardStreamsAndThumbnailMistakesAreUsageErrors) {
  // A bad --repeat is quoted back whole, as in '3x17', even when only one half is wrong. A "-"
  // input must stand alone, and a second "-" breaks that rule too. It cannot go with -d, since
  // output names there are made from input names and standard input has none.
  const struct {
    std::vector<std::string> words;
    const char* problem;
  } cases[] = {
      {{"thumbnail", "in.GRA"}, "thumbnail takes IN.gra and OUT.png"},
      {{"thumbnail", "a.GRA", "b.png", "c.png"}, "thumbnail takes IN.gra and OUT.png"},
      {{"thumbnail", "-s", "0", "a.GRA", "b.png"}, "-s must be a whole number from 1 to 1024"},
      {{"thumbnail", "-s", "2000", "a.GRA", "b.png"}, "not '2000'"},
      {{"thumbnail", "-s", "12px", "a.GRA", "b.png"}, "not '12px'"},
      {{"thumbnail", "a.GRA", "b.png", "-s"}, "-s needs a value"},
      {{"thumbnail", "--scale", "2", "a.GRA", "b.png"}, "unknown option '--scale' for thumbnail"},
      {{"to-png", "-", "b.gra"}, "- (standard input) must be the only input"},
      {{"info", "-", "-"}, "- (standard input) must be the only input"},
      {{"from-png", "-d", "out", "-"}, "- (standard input) goes to -o, not to -d"},
      {{"to-png", "-o"}, "-o needs a value"},
      {{"sheet", "-x", "-o", "s.png", "d"}, "unknown option '-x' for sheet"},
      {{"tile", "a.GRA"}, "tile needs -o OUT.png"},
      {{"tile", "-o", "t.png", "a.GRA", "b.GRA"}, "-o takes one input"},
      {{"tile", "-o", "t.png", "--repeat", "0", "a.GRA"}, "not '0'"},
      {{"tile", "-o", "t.png", "--repeat", "3x17", "a.GRA"}, "not '3x17'"},
      {{"tile", "-o", "t.png", "--repeat", "3x", "a.GRA"}, "not '3x'"},
      {{"tile", "-o", "t.png", "--repeat", "x3", "a.GRA"}, "not 'x3'"},
      {{"tile", "-o", "t.png", "--repeat", "2x2x2", "a.GRA"}, "not '2x2x2'"},
      {{"tile", "-d", "out", "-o", "t.png", "a.GRA"}, "unknown option '-d' for tile"},
  };
  for (const auto& c : cases) {
    const ParsedArguments parsed = ParseArguments(c.words);
    EXPECT_EQ(parsed.outcome, Outcome::UsageError) << c.problem;
    EXPECT_NE(parsed.problem.find(c.problem), std::string::npos)
        << "wanted '" << c.problem << "', got '" << parsed.problem << "'";
  }
  // The first "-" is the value of -o and the second is the input; both are stored as they were
  // typed.
  const ParsedArguments piped = Parse({"to-png", "-o", "-", "-"});
  ASSERT_EQ(piped.outcome, Outcome::Run) << piped.problem;
  EXPECT_EQ(piped.options.inputs, (std::vector<std::string>{"-"}));
  EXPECT_EQ(piped.options.output, "-");
}

TEST(GraArguments, HelpIsOverallOrForOneCommand) {
  EXPECT_EQ(Parse({"--help"}).outcome, Outcome::Help);
  EXPECT_FALSE(Parse({"--help"}).topic);
  // Without --help these words would be a complete from-png run, so this shows that help wins over
  // running.
  const ParsedArguments sub = Parse({"from-png", "x.png", "--help"});
  EXPECT_EQ(sub.outcome, Outcome::Help);
  EXPECT_EQ(sub.topic, Command::FromPng);
  EXPECT_NE(HelpText(Command::FromPng).find("--nearest"), std::string::npos);
  // The list is written by hand, so a new command is checked only once it is added here.
  for (const Command command :
       {Command::Info, Command::ToPng, Command::FromPng, Command::Sheet, Command::Thumbnail}) {
    // The trailing space makes the match end at the command's last letter, so a longer word that
    // merely begins with the name does not count.
    EXPECT_NE(
        HelpText(std::nullopt).find(std::string("bittiler-gra ") + CommandName(command) + " "),
        std::string::npos)
        << CommandName(command);
    // Searching backwards from position 0 can match only at the start, so this is a starts-with
    // test.
    EXPECT_EQ(UsageLine(command).rfind("usage: bittiler-gra ", 0), 0u);
  }
}

}  // namespace
}  // namespace bittiler::gra
