// The generator runs at build time, where a bad font must stop the build with a reason rather
// than compile a table of garbage.
#define BITTILER_FONTGEN_NO_MAIN
#include "../../tools/generators/fontgen.cpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const std::string kHalfFont = "/usr/share/fonts/X11/misc/shnm8x16r.pcf.gz";
const std::string kFullFont = "/usr/share/fonts/X11/misc/shnmk16.pcf.gz";

// Gives each test a directory of its own, named after the process and the test, so tests running
// side by side do not share files. The generator's source is included above, so RunGenerator calls
// its Main in this process, and errors_ holds the messages of the latest run only.
class FontgenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    directory_ = fs::temp_directory_path() /
                 ("bittiler-fontgen-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(directory_);
  }
  void TearDown() override { fs::remove_all(directory_); }

  std::string Path(const std::string& name) const { return (directory_ / name).string(); }

  std::string Write(const std::string& name, const std::string& bytes) const {
    // The temporary stream is closed at the end of this statement, so the bytes are in the file
    // before the path is handed out.
    std::ofstream(Path(name), std::ios::binary) << bytes;
    return Path(name);
  }

  // A file that cannot be opened reads as an empty string, so callers check the size or the
  // contents.
  static std::string ReadAll(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  }

  // Runs the generator as the build does; returns its exit code and keeps what it printed.
  int RunGenerator(const std::string& half, const std::string& full, const std::string& out) {
    // argv points into these strings, so they have to stay alive and unchanged until Main returns.
    const std::vector<std::string> args = {"bittiler-fontgen", half, full, out};
    std::vector<const char*> argv;
    for (const std::string& arg : args) argv.push_back(arg.c_str());
    ::testing::internal::CaptureStderr();
    const int code = Main(static_cast<int>(argv.size()), argv.data());
    errors_ = ::testing::internal::GetCapturedStderr();
    return code;
  }

  fs::path directory_;
  std::string errors_;
};

TEST_F(FontgenTest, WritesTheTablesFromTheShinonomeFonts) {
  const std::string out = Path("font_data.cpp");
  ASSERT_EQ(RunGenerator(kHalfFont, kFullFont, out), 0) << errors_;
  const std::string text = ReadAll(out);
  // The declarations are matched as text, so their spelling counts: a size written as 4096 instead
  // of 256 * 16 would fail.
  for (const char* name : {"kHalfWidthGlyphs[256 * 16]", "kFullWidthGlyphs[94 * 94 * 16]",
                           "kFullWidthPresent[94 * 94]", "namespace bittiler::font_data"}) {
    EXPECT_NE(text.find(name), std::string::npos) << name;
  }
  EXPECT_FALSE(fs::exists(out + ".tmp"));
}

TEST_F(FontgenTest, RejectsBadFontsAndWritesNothing) {
  const std::string real_half = ReadAll(kHalfFont);
  // Makes sure the installed font was really read; otherwise the cut case below would test an
  // empty file instead of half a font.
  ASSERT_GT(real_half.size(), 1000u);
  struct Case {
    const char* label;
    std::string half;
    std::string full;
    const char* reason;
  };
  // Each case pairs one bad input with a part of the message expected for it. The bare header is
  // built with an explicit length of 8 because it contains zero bytes, and a plain C string would
  // end after five. The swapped fonts are both readable, so they are refused for a missing glyph
  // and not for their format.
  const Case cases[] = {
      {"text", Write("notes.txt", "not a font at all\n"), kFullFont, "not a PCF font"},
      {"text as the full font", kHalfFont, Write("notes.txt", "hello\n"), "not a PCF font"},
      {"missing", Path("absent.pcf.gz"), kFullFont, "no such file"},
      {"directory", directory_.string(), kFullFont, "not a regular file"},
      {"cut gzip", Write("cut.pcf.gz", real_half.substr(0, real_half.size() / 2)), kFullFont,
       "not a PCF font"},
      {"bare header", Write("header.pcf", std::string("\1fcp\x09\0\0\0", 8)), kFullFont,
       "not a PCF font"},
      {"fonts swapped", kFullFont, kHalfFont, "has no glyph"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // The same output path serves every case, so a file left by one run would also fail the cases
    // after it.
    const std::string out = Path("font_data.cpp");
    EXPECT_EQ(RunGenerator(c.half, c.full, out), 1);
    EXPECT_NE(errors_.find(c.reason), std::string::npos) << errors_;
    EXPECT_FALSE(fs::exists(out));
    EXPECT_FALSE(fs::exists(out + ".tmp"));
  }
}

TEST_F(FontgenTest, WrongArgumentsPrintTheUsage) {
  // Calls Main directly because RunGenerator passes all four arguments; here the program name and
  // one font make a count of 2.
  const char* argv[] = {"bittiler-fontgen", kHalfFont.c_str()};
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(Main(2, argv), 1);
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("usage:"), std::string::npos);
}

}  // namespace
