/*
 * Tests the options at two levels. The first tests give word lists to ParseCommandLine and inspect
 * the CommandLine it returns, whose action tells whether the line is to be run at all. The
 * fixtures further down start the built program through the shell in a temporary folder, with both
 * output streams sent to files there, and read back the exit code and the two texts. Each run
 * replaces out_ and err_, so they have to be checked before the next one.
 */
#include "program/command_line.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "program/command_table.h"
#include "support/editor_rig.h"

namespace bittiler {
namespace {

using Action = CommandLine::Action;

// The words start with the first argument, without a program name. Taking the vector by value lets
// a test pass a braced list.
CommandLine Parse(std::vector<std::string> words) {
  return ParseCommandLine(words);
}

TEST(CommandLineTest, ValuesFollowWithAnEqualsSignOrAsTheNextWord) {
  // The drive option holds two equals signs: the first ends the option's name, the second parts
  // the letter from the path.
  const CommandLine joined = Parse({"--scale=3", "--size=32", "--drive=B=/media/floppy"});
  const CommandLine apart = Parse({"--scale", "3", "--size", "32", "--drive", "B=/media/floppy"});
  for (const CommandLine& line : {joined, apart}) {
    ASSERT_EQ(line.action, Action::Run) << line.problem;
    EXPECT_EQ(line.scale, 3);
    EXPECT_EQ(line.editor.size, 32);
    // An assertion rather than an expectation, since the next lines index the first drive.
    ASSERT_EQ(line.editor.drives.size(), 1u);
    EXPECT_EQ(line.editor.drives[0].first, 'B');
    EXPECT_EQ(line.editor.drives[0].second, "/media/floppy");
  }
}

TEST(CommandLineTest, TheWindowHostIsNamedOrLeftToTheDisplay) {
  EXPECT_EQ(Parse({"--host", "x11"}).host, "x11");
  EXPECT_EQ(Parse({"--host=sdl"}).host, "sdl");
  // An empty host means that none was asked for.
  EXPECT_EQ(Parse({"--size", "16"}).host, "");
}

TEST(CommandLineTest, APictureFileMayStandAnywhereAndStartWithADashAfterTheEnd) {
  const CommandLine before = Parse({"cat16.GRA", "--fullscreen", "--drive", "C=/tmp"});
  ASSERT_EQ(before.action, Action::Run) << before.problem;
  EXPECT_EQ(before.editor.picture, "cat16.GRA");
  EXPECT_TRUE(before.fullscreen);
  EXPECT_EQ(before.editor.drives.size(), 1u);

  // The double dash ends the options. Without it a word such as -odd16.GRA would be taken for an
  // unknown option, as -x is in the error table.
  const CommandLine dashed = Parse({"--scale", "2", "--", "-odd16.GRA"});
  ASSERT_EQ(dashed.action, Action::Run) << dashed.problem;
  EXPECT_EQ(dashed.editor.picture, "-odd16.GRA");

  const CommandLine headless =
      Parse({"--headless", "--script=s.txt", "--snapshot", "out.png", "a.GRA"});
  ASSERT_EQ(headless.action, Action::Run) << headless.problem;
  EXPECT_TRUE(headless.headless);
  EXPECT_EQ(headless.script, "s.txt");
  EXPECT_EQ(headless.snapshot, "out.png");
  EXPECT_EQ(headless.editor.picture, "a.GRA");
}

TEST(CommandLineTest, EveryBadOptionOrValueIsAUsageErrorNamingIt) {
  // Each problem has to appear somewhere within the message, so the message may say more. That
  // matters for --s, where the list of candidates may go on after --snapshot: the help text names
  // --state, which begins with the same letters. The size 016 is refused although its value is 16.
  const struct {
    std::vector<std::string> words;
    const char* problem;
  } cases[] = {
      {{"--scale", "1x"}, "--scale takes a whole number from 1 to 16, not '1x'"},
      {{"--scale=0"}, "--scale takes a whole number from 1 to 16, not '0'"},
      {{"--scale", "17"}, "--scale takes a whole number from 1 to 16, not '17'"},
      {{"--scale="}, "--scale takes a whole number from 1 to 16, not ''"},
      {{"--scale"}, "--scale needs a value"},
      {{"--size", "17"}, "--size takes 16, 32 or 64, not '17'"},
      {{"--size=016"}, "--size takes 16, 32 or 64, not '016'"},
      {{"--size"}, "--size needs a value"},
      {{"--drive", "B"}, "--drive takes LETTER=PATH"},
      {{"--drive=1=/tmp"}, "--drive takes LETTER=PATH"},
      {{"--script"}, "--script needs a value"},
      {{"--headless", "--script="}, "--script needs a file name"},
      {{"--fullscreen=yes"}, "--fullscreen takes no value"},
      {{"--bogus"}, "unknown option '--bogus'"},
      {{"--bogus=3"}, "unknown option '--bogus'"},
      {{"-x"}, "unknown option '-x'"},
      {{"--s", "2"}, "ambiguous option '--s': --scale, --size, --script, --snapshot"},
      {{"a.GRA", "b.GRA"}, "only one picture file"},
      {{""}, "the picture file name is empty"},
      {{"--headless"}, "--headless and --script go together"},
      {{"--script", "s.txt"}, "--headless and --script go together"},
      {{"--snapshot", "x.png"}, "--snapshot needs --headless"},
      {{"--size", "16", "a.GRA"}, "--size and a picture file exclude each other"},
      {{"--lang", "de"}, "--lang takes ja or en, not 'de'"},
      {{"--lang=ja_JP.UTF-8"}, "--lang takes ja or en, not 'ja_JP.UTF-8'"},
      {{"--lang="}, "--lang takes ja or en, not ''"},
      {{"--lang"}, "--lang needs a value"},
      {{"--host", "wayland"}, "--host takes sdl or x11, not 'wayland'"},
      {{"--host"}, "--host needs a value"},
      {{"--headless", "--script=s.txt", "--host=x11"}, "--host and --headless exclude each other"},
  };
  for (const auto& c : cases) {
    const CommandLine line = ParseCommandLine(c.words);
    EXPECT_EQ(line.action, Action::UsageError) << c.problem;
    EXPECT_NE(line.problem.find(c.problem), std::string::npos)
        << "wanted '" << c.problem << "', got '" << line.problem << "'";
  }
}

TEST(CommandLineTest, TheLanguageIsGivenByItsCodeOrLeftToTheLocale) {
  EXPECT_EQ(Parse({"--lang", "en"}).editor.language, Language::en);
  EXPECT_EQ(Parse({"--lang=ja", "--size", "16"}).editor.language, Language::ja);
  // No value is different from either language: it leaves the choice to the locale.
  EXPECT_EQ(Parse({"--size", "16"}).editor.language, std::nullopt);
}

TEST(CommandLineTest, HelpAndVersionWinOverTheRestOfTheLine) {
  EXPECT_EQ(Parse({"--help"}).action, Action::Help);
  // Words are judged from left to right, so -h settles the matter before the bad scale is looked
  // at.
  EXPECT_EQ(Parse({"-h", "--scale", "0"}).action, Action::Help);
  EXPECT_EQ(Parse({"--size", "16", "--version"}).action, Action::Version);
  // An error before --help is still reported.
  EXPECT_EQ(Parse({"--scale", "0", "--help"}).action, Action::UsageError);
}

TEST(CommandLineTest, HelpNamesEveryOptionEveryKeyAndWherePicturesGo) {
  const std::string help = HelpText();
  for (const char* option : {"--scale=N", "--fullscreen", "--host=sdl|x11", "--size=16|32|64",
                             "--drive=X=PATH", "--headless", "--script=FILE", "--snapshot=OUT.png",
                             "--state=DIR", "-h, --help", "--version", "--lang=CODE", "ja or en"}) {
    EXPECT_NE(help.find(option), std::string::npos) << option;
  }
  for (const CommandRecord& command : Commands()) {
    for (const CommandKey& key : command.keys) {
      // Keys that are not listed have no line in the help, so there is nothing to look for.
      if (!key.Listed()) continue;
      // The spaces around the name keep a short key from being found inside a longer one, as S
      // would be in Ctrl+S.
      EXPECT_NE(help.find("  " + std::string(key.name) + " "), std::string::npos) << key.name;
      EXPECT_NE(help.find(TextIn(Language::en, command.KeyDoes(key))), std::string::npos)
          << key.name;
    }
  }
  EXPECT_NE(help.find("saved in the current directory"), std::string::npos);
  std::size_t start = 0;
  // Each pass measures one line without its newline, then starts again just after it.
  for (std::size_t end; (end = help.find('\n', start)) != std::string::npos; start = end + 1) {
    EXPECT_LE(end - start, 78u) << help.substr(start, end - start);
  }
}

// The real binary without any display: each usage error is found before one is looked for.
// The locale is C unless the arguments end in "#VARIABLE=VALUE...".
class CommandLineBinaryTest : public ::testing::Test {
 protected:
  // For "--size 16 #LANG=ja_JP.UTF-8" this gives "LANG=ja_JP.UTF-8". Without a hash it gives
  // nothing, and LANG=C stays in force.
  static std::string Environment(const std::string& arguments) {
    const std::size_t hash = arguments.find('#');
    return (hash == std::string::npos ? std::string() : arguments.substr(hash + 1));
  }
  // Runs the program with the part of the arguments before the hash, which the shell splits into
  // words. env takes assignments in order, so a LANG from the test comes after LANG=C and replaces
  // it. The display variables are removed, so the result does not depend on the desktop the tests
  // run on.
  int Run(const std::string& arguments) {
    const std::string command = "cd '" + folder_.path().string() +
                                "' && env -u DISPLAY -u WAYLAND_DISPLAY -u LANGUAGE -u LC_ALL "
                                "-u LC_MESSAGES SDL_VIDEODRIVER= LANG=C " +
                                Environment(arguments) + " '" BITTILER_BINARY "' " +
                                arguments.substr(0, arguments.find('#')) + " > out.txt 2> err.txt";
    const int status = std::system(command.c_str());
    out_ = Read("out.txt");
    err_ = Read("err.txt");
    // -1 cannot be mistaken for an exit code, which lies between 0 and 255.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  // A file that cannot be opened reads as an empty string.
  std::string Read(const char* name) {
    std::ifstream in(folder_.path() / name);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  testing::TemporaryFolder folder_;
  std::string out_, err_;
};

TEST_F(CommandLineBinaryTest, UsageErrorsExitTwoNamingTheOptionWithoutADisplay) {
  const struct {
    const char* arguments;
    const char* named;
  } cases[] = {
      {"--scale 1x", "--scale"}, {"--scale 0", "--scale"},         {"--size 17", "--size"},
      {"--size", "--size"},      {"--frobnicate", "--frobnicate"}, {"--drive=B", "--drive"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Run(c.arguments), 2) << c.arguments;
    EXPECT_NE(err_.find(c.named), std::string::npos) << c.arguments << ": " << err_;
    // A complaint about the display would mean that the program looked for one before it had
    // judged its options.
    EXPECT_EQ(err_.find("display"), std::string::npos) << c.arguments << ": " << err_;
    EXPECT_NE(err_.find("bittiler --help"), std::string::npos) << err_;
    EXPECT_TRUE(out_.empty()) << out_;
  }
}

// The language the real binary speaks on its first menu box, in a headless run under `env`.
class LanguageBinaryTest : public CommandLineBinaryTest {
 protected:
  // Writes a script of one line that expects the label at a fixed place on the screen, so the exit
  // code tells whether the language was the right one. The label comes last and unquoted, which
  // keeps the two leading spaces of "  Load".
  int RunIn(const std::string& env, const std::string& options, const std::string& label) {
    std::ofstream(folder_.path() / "steps.txt") << "expect text 18 54 " << label << "\n";
    return Run("--headless --script steps.txt --size 16 " + options + " #" + env);
  }
};

TEST_F(LanguageBinaryTest, TheLocaleOrLangChoosesTheLanguage) {
  // The C locale and an empty LANG give Japanese, and a German locale falls back to English.
  // LANGUAGE outranks LANG, as the fifth case shows, and --lang outranks the environment in both
  // directions.
  const struct {
    const char* env;
    const char* options;
    const char* label;
  } cases[] = {
      {"LC_ALL=C", "", "読み込み"},
      {"LANG=", "", "読み込み"},
      {"LANG=ja_JP.UTF-8", "", "読み込み"},
      {"LANG=de_DE.UTF-8", "", "  Load"},
      {"LANGUAGE=en LANG=ja_JP.UTF-8", "", "  Load"},
      {"LANG=de_DE.UTF-8", "--lang ja", "読み込み"},
      {"LC_ALL=C", "--lang en", "  Load"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.env) + " " + c.options);
    EXPECT_EQ(RunIn(c.env, c.options, c.label), 0) << out_ << err_;
  }
}

TEST_F(CommandLineBinaryTest, HelpAndVersionGoToStandardOutput) {
  EXPECT_EQ(Run("--help"), 0);
  // The test builds the expected text in its own process, so the help has to come out the same
  // under the C locale of the run.
  EXPECT_EQ(out_, HelpText());
  EXPECT_EQ(Run("--version"), 0);
  // Searching backwards from position 0 can match only at the start, so this checks the prefix.
  EXPECT_EQ(out_.rfind("bittiler ", 0), 0u) << out_;
  // This is the error text of the --version run alone.
  EXPECT_TRUE(err_.empty()) << err_;
}

}  // namespace
}  // namespace bittiler
