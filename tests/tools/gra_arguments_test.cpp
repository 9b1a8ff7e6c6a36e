#include "gra/arguments.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace bittiler::gra {
namespace {

using Outcome = ParsedArguments::Outcome;

ParsedArguments Parse(std::vector<std::string> words) {
  return ParseArguments(words);
}

TEST(GraArguments, OptionsGoAnywhereAfterTheCommand) {
  const ParsedArguments a = Parse({"to-png", "a.gra", "--scale", "4", "b.gra", "-d", "out"});
  ASSERT_EQ(a.outcome, Outcome::Run) << a.problem;
  EXPECT_EQ(a.options.command, Command::ToPng);
  EXPECT_EQ(a.options.inputs, (std::vector<std::string>{"a.gra", "b.gra"}));
  EXPECT_EQ(a.options.scale, 4);
  EXPECT_EQ(a.options.directory, "out");
  EXPECT_FALSE(a.options.output);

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
    EXPECT_NE(parsed.problem.find(c.problem), std::string::npos)
        << "wanted '" << c.problem << "', got '" << parsed.problem << "'";
  }
}

TEST(GraArguments, HelpIsOverallOrForOneCommand) {
  EXPECT_EQ(Parse({"--help"}).outcome, Outcome::Help);
  EXPECT_FALSE(Parse({"--help"}).topic);
  const ParsedArguments sub = Parse({"from-png", "x.png", "--help"});
  EXPECT_EQ(sub.outcome, Outcome::Help);
  EXPECT_EQ(sub.topic, Command::FromPng);
  EXPECT_NE(HelpText(Command::FromPng).find("--nearest"), std::string::npos);
  for (const Command command : {Command::Info, Command::ToPng, Command::FromPng, Command::Sheet}) {
    EXPECT_NE(
        HelpText(std::nullopt).find(std::string("bittiler-gra ") + CommandName(command) + " "),
        std::string::npos)
        << CommandName(command);
    EXPECT_EQ(UsageLine(command).rfind("usage: bittiler-gra ", 0), 0u);
  }
}

}  // namespace
}  // namespace bittiler::gra
