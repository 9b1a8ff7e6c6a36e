// The installed tree and the Debian package, checked with the freedesktop and Debian tools
// themselves. A test whose tool is missing is skipped with a message; tools/install_packages.sh
// installs them all for CI.
#include <gtest/gtest.h>
#include <png.h>
#include <sys/wait.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "gra/arguments.h"
#include "gra/palette.h"
#include "platform/image_block.h"
#include "program/command_line.h"
#include "program/help_page.h"
#include "support/built_pictures.h"
#include "support/editor_rig.h"

namespace bittiler {
namespace {

namespace fs = std::filesystem;

const std::string kAppId = BITTILER_APP_ID;
// The desktop entry, metainfo, thumbnailer and compiled MIME database are all compared with this
// one name, so a new type name has to reach each of them.
const std::string kMimeType = "image/x-bittiler-gra";
// Drives both the check of the installed files and the pixel comparison, so a size added here is
// tested in both.
constexpr int kIconSizes[] = {16, 32, 48, 64, 128, 256};

struct Outcome {
  // Stays -1 unless the shell exits normally, so a comparison with 0 fails in that case too.
  int status = -1;
  std::string out;  // standard output and error together
};

std::string Quote(const std::string& word) {
  std::string quoted = "'";
  // Nothing can be escaped inside single quotes, so a quote closes the string, adds an escaped
  // quote and opens it again: it's becomes 'it'\''s'.
  for (const char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

std::string ReadText(const fs::path& path) {
  // Binary mode keeps the bytes as they are, which the magic number check relies on. A file that
  // cannot be opened reads as an empty string.
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

Outcome Shell(const std::string& command) {
  testing::TemporaryFolder capture;
  const fs::path output = capture.path() / "output";
  // The redirection is appended to the text, so it binds to the last command alone: in "a && b" or
  // "a | b" the output of `a` is not captured. The status of a pipeline is likewise that of its
  // last command.
  const int status = std::system((command + " > " + Quote(output.string()) + " 2>&1").c_str());
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadText(output)};
}

bool Have(const std::string& tool) {
  // `command -v` is built into the shell and fails for an unknown name, so the tool itself is
  // never started.
  return Shell("command -v " + Quote(tool)).status == 0;
}

// A macro because GTEST_SKIP returns from the function it stands in; inside a helper it would
// leave just the helper and the test would go on. Expectations placed above it have already run
// and still count, so checks that need no tool belong before it.
#define REQUIRE_TOOL(tool)                                                                   \
  if (!Have(tool))                                                                           \
  GTEST_SKIP() << (tool) << " is not installed (tools/install_packages.sh installs it), so " \
               << "this check did not run"

// One install of the build into a temporary prefix for the whole suite.
class InstalledTree : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The folder has to exist before Prefix() is called for the install command below.
    folder_ = new testing::TemporaryFolder();
    const Outcome install =
        Shell(Quote(BITTILER_CMAKE) + " --install " + Quote(BITTILER_BUILD_DIR) + " --prefix " +
              Quote(Prefix().string()));
    install_log_ = new std::string(install.out);
    // The outcome is stored and not asserted here, so that SetUp can report it, with the log, for
    // each test.
    installed_ = install.status == 0;
  }
  static void TearDownTestSuite() {
    delete folder_;
    delete install_log_;
    folder_ = nullptr;
  }
  // A fatal failure in SetUp keeps the test body from running on a half-made tree.
  void SetUp() override { ASSERT_TRUE(installed_) << *install_log_; }

  static fs::path Prefix() { return folder_->path() / "prefix"; }
  static fs::path Share() { return Prefix() / "share"; }

 private:
  static inline testing::TemporaryFolder* folder_ = nullptr;
  static inline std::string* install_log_ = nullptr;
  static inline bool installed_ = false;
};

// The value of `key` in a desktop-entry style file, "" if absent.
std::string EntryValue(const std::string& text, const std::string& key) {
  std::smatch match;
  // The key must begin a line, so asking for "Exec" passes over "TryExec=..."; the value runs to
  // the end of its line, and the first match wins. The key goes into the pattern unescaped, so it
  // must hold no regex characters.
  if (std::regex_search(text, match, std::regex("(^|\n)" + key + "=([^\n]*)"))) return match[2];
  return {};
}

TEST_F(InstalledTree, LaysOutEveryFileUnderThePrefix) {
  std::vector<fs::path> expected = {
      "bin/bittiler",
      "bin/bittiler-gra",
      "share/applications/" + kAppId + ".desktop",
      "share/metainfo/" + kAppId + ".metainfo.xml",
      "share/mime/packages/bittiler.xml",
      "share/thumbnailers/bittiler.thumbnailer",
      "share/man/man1/bittiler.1.gz",
      "share/man/man1/bittiler-gra.1.gz",
      "share/doc/bittiler/copyright",
  };
  // The icon folders follow the hicolor theme's naming, such as 48x48/apps.
  for (const int size : kIconSizes) {
    const std::string folder = std::to_string(size) + "x" + std::to_string(size);
    expected.push_back("share/icons/hicolor/" + folder + "/apps/" + kAppId + ".png");
  }
  for (const fs::path& file : expected) {
    EXPECT_TRUE(fs::is_regular_file(Prefix() / file)) << file;
  }
  for (const char* binary : {"bin/bittiler", "bin/bittiler-gra"}) {
    // The execute bit for others is tested, since an installed program has to run for users who
    // neither own it nor share its group.
    EXPECT_NE(fs::status(Prefix() / binary).permissions() & fs::perms::others_exec, fs::perms::none)
        << binary;
  }
  std::set<fs::path> icons;
  for (const auto& entry : fs::recursive_directory_iterator(Share() / "icons")) {
    if (entry.is_regular_file()) icons.insert(entry.path());
  }
  // The expected icons were looked for above, so an equal count means there is no extra one.
  EXPECT_EQ(icons.size(), std::size(kIconSizes)) << "no icon but the six sizes";
}

TEST_F(InstalledTree, ACopyMovedToAnotherPrefixRunsFromThereAlone) {
  testing::TemporaryFolder elsewhere;
  const fs::path moved = elsewhere.path() / "moved";
  // The copy leaves the shared install alone and gives the programs a path that was unknown when
  // they were built and installed.
  fs::copy(Prefix(), moved, fs::copy_options::recursive);
  const std::string bin = (moved / "bin").string();
  const std::string work = Quote(elsewhere.path().string());

  // Each command first changes to the temporary folder, so relative names such as steps.txt and
  // t.png resolve there.
  const Outcome version = Shell("cd " + work + " && " + Quote(bin + "/bittiler") + " --version");
  EXPECT_EQ(version.status, 0) << version.out;
  // Searching backwards from position 0 can match at the start alone, which makes this a prefix
  // test.
  EXPECT_EQ(version.out.rfind("bittiler ", 0), 0u) << version.out;

  // The title pictures and glyphs come from the binary: the title draws the same without a
  // build folder in sight.
  std::ofstream(elsewhere.path() / "steps.txt") << "expect text 20 10 Thank You For Using\n"
                                                   "click 450 170\n"
                                                   "expect text 3 54 縦 =  1\n";
  // The temporary stream above is closed at the end of its statement, so the script is complete on
  // disk before the editor opens it.
  const Outcome editor =
      Shell("cd " + work + " && " + Quote(bin + "/bittiler") + " --headless --script steps.txt");
  EXPECT_EQ(editor.status, 0) << editor.out;

  const fs::path sample = fs::path(BITTILER_PICTURE_DIR) / "6464.gra";
  const Outcome thumbnail = Shell("cd " + work + " && " + Quote(bin + "/bittiler-gra") +
                                  " thumbnail -s 128 " + Quote(sample.string()) + " t.png");
  ASSERT_EQ(thumbnail.status, 0) << thumbnail.out;
  // A lower bound on the size rules out an empty file; the pixels are not compared here.
  EXPECT_GT(fs::file_size(elsewhere.path() / "t.png"), 100u);
}

TEST_F(InstalledTree, TheDesktopEntryValidatesAndOpensPictureFiles) {
  const fs::path entry = Share() / "applications" / (kAppId + ".desktop");
  const std::string text = ReadText(entry);
  // %f stands for a single file, the one the user opens.
  EXPECT_EQ(EntryValue(text, "Exec"), "bittiler %f");
  EXPECT_EQ(EntryValue(text, "Icon"), kAppId);
  EXPECT_EQ(EntryValue(text, "MimeType"), kMimeType + ";");
  REQUIRE_TOOL("desktop-file-validate");
  const Outcome check = Shell("desktop-file-validate " + Quote(entry.string()));
  EXPECT_EQ(check.status, 0) << check.out;
  // The validator can print remarks and still exit with 0, so its silence is required as well.
  EXPECT_EQ(check.out, "") << "hints and warnings too";
}

TEST_F(InstalledTree, TheMetainfoValidatesAndNamesTheEntryAndThisVersion) {
  const fs::path metainfo = Share() / "metainfo" / (kAppId + ".metainfo.xml");
  const std::string text = ReadText(metainfo);
  EXPECT_NE(text.find("<launchable type=\"desktop-id\">" + kAppId + ".desktop</launchable>"),
            std::string::npos);
  // The version is joined to the literal at compile time, and the closing bracket is left out so
  // that further attributes may follow it.
  EXPECT_NE(text.find("<release version=\"" BITTILER_PROJECT_VERSION "\""), std::string::npos);
  EXPECT_NE(text.find("<mediatype>" + kMimeType + "</mediatype>"), std::string::npos);
  // The screenshots are the README's pictures.
  for (const char* picture : {"docs/main-64.png", "docs/size-16.png"}) {
    EXPECT_NE(text.find(picture), std::string::npos) << picture;
    EXPECT_TRUE(fs::exists(fs::path(BITTILER_SOURCE_DIR) / picture)) << picture;
  }
  REQUIRE_TOOL("appstreamcli");
  // --no-net keeps the result independent of a connection, and --pedantic adds the strictest
  // remarks.
  const Outcome check =
      Shell("appstreamcli validate --no-net --pedantic " + Quote(metainfo.string()));
  EXPECT_EQ(check.status, 0) << check.out;
  // Pedantic and informational remarks need not change the exit status, so they are looked for in
  // the output; the leading line break ties the match to the start of a line.
  EXPECT_EQ(check.out.find("\nP: "), std::string::npos) << check.out;
  EXPECT_EQ(check.out.find("\nI: "), std::string::npos) << check.out;
}

TEST_F(InstalledTree, TheFileTypeIsWellFormedAndCompilesToACaseBlindGlobAndMagic) {
  const fs::path package = Share() / "mime" / "packages" / "bittiler.xml";
  // The magic is the header every picture file the editor writes starts with.
  const std::string text = ReadText(package);
  // These two tests mean byte FD at offset 0 and bytes 40 00 at offset 3, the low byte first. The
  // loop below looks for the same bytes in the built pictures, tying the declared magic to real
  // files.
  EXPECT_NE(text.find("<match type=\"byte\" offset=\"0\" value=\"0xfd\">"), std::string::npos);
  EXPECT_NE(text.find("<match type=\"little16\" offset=\"3\" value=\"0x0040\"/>"),
            std::string::npos);
  for (const auto& entry : fs::directory_iterator(BITTILER_PICTURE_DIR)) {
    const std::string bytes = ReadText(entry.path());
    // Offsets 3 and 4 are read below, so five bytes are the least that will do; a shorter file
    // ends the test here.
    ASSERT_GE(bytes.size(), 5u) << entry.path();
    // Where char is signed, FD reads as -3, so it is made unsigned before the comparison.
    EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 0xFD) << entry.path();
    // The length is passed because the literal holds a zero byte; without it the string would end
    // after 40.
    EXPECT_EQ(bytes.substr(3, 2), std::string("\x40\x00", 2)) << entry.path();
  }
  REQUIRE_TOOL("xmllint");
  const Outcome wellformed = Shell("xmllint --noout " + Quote(package.string()));
  EXPECT_EQ(wellformed.status, 0) << wellformed.out;
  REQUIRE_TOOL("update-mime-database");
  testing::TemporaryFolder data;
  // update-mime-database writes its results into the folder it is given, so it works on a copy and
  // the tree shared by the suite stays as installed.
  fs::copy(Share() / "mime", data.path() / "mime", fs::copy_options::recursive);
  const Outcome compile = Shell("update-mime-database " + Quote((data.path() / "mime").string()));
  EXPECT_EQ(compile.status, 0) << compile.out;
  // Leaving off the first letter matches both "Error" and "error".
  EXPECT_EQ(compile.out.find("rror"), std::string::npos) << compile.out;
  // A glob line with ":cs" would be case-sensitive; this one matches .GRA and .gra alike.
  EXPECT_NE(ReadText(data.path() / "mime" / "globs2").find("50:" + kMimeType + ":*.gra\n"),
            std::string::npos);
  // 50 is the priority in the section heading; a type without compiled magic would have no such
  // heading.
  EXPECT_NE(ReadText(data.path() / "mime" / "magic").find("[50:" + kMimeType + "]"),
            std::string::npos);
  EXPECT_TRUE(fs::exists(data.path() / "mime" / "image" / "x-bittiler-gra.xml"));
}

TEST_F(InstalledTree, TheThumbnailerEntryRunsAsAFileManagerRunsIt) {
  const std::string text = ReadText(Share() / "thumbnailers" / "bittiler.thumbnailer");
  EXPECT_EQ(EntryValue(text, "MimeType"), kMimeType + ";");
  std::string exec = EntryValue(text, "Exec");
  ASSERT_FALSE(exec.empty()) << text;
  EXPECT_TRUE(fs::exists(Prefix() / "bin" / EntryValue(text, "TryExec")));
  testing::TemporaryFolder work;
  const fs::path sample = fs::path(BITTILER_PICTURE_DIR) / "3232.gra";
  const fs::path out = work.path() / "thumb.png";
  // A file manager fills in these codes: %s is the size in pixels, %i the input and %o the output.
  // The paths are quoted because the finished line goes through the shell.
  exec = std::regex_replace(exec, std::regex("%s"), "256");
  exec = std::regex_replace(exec, std::regex("%i"), Quote(sample.string()));
  exec = std::regex_replace(exec, std::regex("%o"), Quote(out.string()));
  // The installed bin folder comes first in PATH, so the bare program name in the entry finds this
  // install before any other on the system.
  const Outcome run = Shell("PATH=" + Quote((Prefix() / "bin").string()) + ":\"$PATH\" " + exec);
  ASSERT_EQ(run.status, 0) << exec << "\n" << run.out;
  png_image image{};
  // libpng requires a zeroed structure with its version set before the read begins.
  image.version = PNG_IMAGE_VERSION;
  ASSERT_TRUE(png_image_begin_read_from_file(&image, out.c_str())) << image.message;
  EXPECT_EQ(image.width, 256u);
  EXPECT_EQ(image.height, 256u);
  // Only the header has been read; without a finishing read, which would release the reader's
  // state, it must be freed by hand.
  png_image_free(&image);
}

// The options each program's help lists, as "--name" or "-x".
std::vector<std::string> HelpOptions(const std::string& help) {
  std::vector<std::string> options;
  // An option must follow the start, a space, a comma, a bracket or a bar, so "[-s N]" gives "-s"
  // while the hyphen in "to-png" gives nothing. The name ends at the first character that is not a
  // small letter or hyphen, which cuts "--opt=VALUE" to "--opt".
  const std::regex option("(^|[ ,\\[|])(--?[a-z][a-z-]*)");
  for (auto it = std::sregex_iterator(help.begin(), help.end(), option);
       it != std::sregex_iterator(); ++it) {
    if ((*it)[2] != "--opt") options.push_back((*it)[2]);  // the placeholder of "--opt=VALUE"
  }
  return options;
}

TEST_F(InstalledTree, ManualPagesRenderWithoutWarningsAndDocumentEveryOptionAndKey) {
  REQUIRE_TOOL("groff");
  // Each page is paired with the help text whose options it must contain, plus words that it must
  // show. For the second program the general help and the help of its commands are joined into one
  // text.
  const struct {
    const char* page;
    std::string help;
    std::vector<std::string> words;
  } pages[] = {
      {"bittiler.1", HelpText(), {"EXIT STATUS", "FILES", "KEYS", "current directory"}},
      {"bittiler-gra.1",
       gra::HelpText(std::nullopt) + gra::HelpText(gra::Command::Info) +
           gra::HelpText(gra::Command::ToPng) + gra::HelpText(gra::Command::FromPng) +
           gra::HelpText(gra::Command::Sheet) + gra::HelpText(gra::Command::Thumbnail) +
           gra::HelpText(gra::Command::Tile),
       {"EXIT STATUS", "FILES", "info", "to-png", "from-png", "sheet", "thumbnail", "tile"}},
  };
  for (const auto& page : pages) {
    SCOPED_TRACE(page.page);
    const fs::path installed = Share() / "man" / "man1" / (std::string(page.page) + ".gz");
    // Decompresses the page and sends it to groff with all warnings on; the output device is added
    // by each use below.
    const std::string render = "gzip -dc " + Quote(installed.string()) + " | groff -ww -man ";
    // -z suppresses the formatted page, so whatever is captured is a warning.
    const Outcome warnings = Shell(render + "-Tutf8 -z");
    EXPECT_EQ(warnings.status, 0) << warnings.out;
    EXPECT_EQ(warnings.out, "") << "groff -ww warned";
    // The options after -P go to the terminal driver and turn off colour, bold, overstriking and
    // underlining. Control characters inside emphasised words would otherwise break the plain
    // searches below.
    const Outcome text = Shell(render + "-Tascii -P-cbou");
    ASSERT_EQ(text.status, 0) << text.out;
    for (const std::string& option : HelpOptions(page.help)) {
      EXPECT_NE(text.out.find(option), std::string::npos) << option << " is not in the page";
    }
    for (const std::string& word : page.words) {
      EXPECT_NE(text.out.find(word), std::string::npos) << word;
    }
  }
  const Outcome text = Shell("gzip -dc " + Quote((Share() / "man/man1/bittiler.1.gz").string()) +
                             " | groff -man -Tascii -P-cbou");
  // A plain condition and not REQUIRE_TOOL: without `man` the rest of the test, the key list
  // below, still runs.
  if (Have("man")) {
    // As a user reads the installed page; --warnings asks groff for its -ww.
    for (const char* page : {"bittiler.1.gz", "bittiler-gra.1.gz"}) {
      // The parentheses keep the two redirections apart: inside them the page goes to /dev/null,
      // while warnings on standard error reach the file that Shell adds outside. Without them the
      // later redirection would win and the page itself would be captured.
      const Outcome read = Shell("(MANWIDTH=80 man --warnings -l " +
                                 Quote((Share() / "man/man1" / page).string()) + " > /dev/null)");
      EXPECT_EQ(read.status, 0) << page << ": " << read.out;
      EXPECT_EQ(read.out, "") << page;
    }
  }
  // Ties the manual to the table behind the editor's help, so a key added there without a manual
  // entry fails here.
  for (const HelpLine& line : HelpLines()) {
    EXPECT_NE(text.out.find(line.keys), std::string::npos) << line.keys << " is not in bittiler(1)";
  }
}

// The icon pixel (x, y) of a `size` icon: the mascot pixel under its centre, as the program
// shows the mascot over its grey field; transparent where the field shows through.
std::array<std::uint8_t, 4> ExpectedIconPixel(const std::vector<std::uint16_t>& mascot, int size,
                                              int x, int y) {
  const int edge = BlockWidth(mascot);
  // The centre of pixel x lies at (2x + 1) / (2 * size) of the width, and whole numbers avoid
  // rounding trouble. With an edge of 32 and size 48, x = 0, 1, 2, 3 give 0, 1, 1, 2; at size 16,
  // x = 0 gives 1 and x = 15 gives 31. As 2x + 1 is below 2 * size, the result stays below the
  // edge.
  const int colour =
      BlockPixel(mascot, (2 * x + 1) * edge / (2 * size), (2 * y + 1) * edge / (2 * size));
  if (colour == 0) return {0, 0, 0, 0};
  // Flips bit 3 of the colour: 7 becomes 15 and 8 becomes 0. Colour 0 would become 8, but has
  // already returned as transparent.
  const gra::Rgb rgb = gra::PaletteRgb(colour ^ 8);
  return {rgb.r, rgb.g, rgb.b, 255};
}

TEST_F(InstalledTree, IconsAreTheMascotScaledNearestNeighbourAtEachSize) {
  const auto mascot = testing::BuiltPicture("nezu32");
  ASSERT_EQ(BlockWidth(mascot), 32);
  for (const int size : kIconSizes) {
    SCOPED_TRACE(size);
    const std::string folder = std::to_string(size) + "x" + std::to_string(size);
    const fs::path icon = Share() / "icons/hicolor" / folder / "apps" / (kAppId + ".png");
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&image, icon.c_str())) << image.message;
    ASSERT_EQ(image.width, static_cast<png_uint_32>(size));
    ASSERT_EQ(image.height, static_cast<png_uint_32>(size));
    // The format is set after the header is read, which fills in the file's own, and before
    // PNG_IMAGE_SIZE, which depends on it: four bytes a pixel, so 1024 for the 16 x 16 icon.
    image.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> rgba(PNG_IMAGE_SIZE(image));
    // A row stride of 0 means rows packed without gaps, as the index below assumes. This call also
    // releases the reader's state.
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) << image.message;
    for (int y = 0; y < size; ++y) {
      for (int x = 0; x < size; ++x) {
        // In a 16-pixel icon, x = 3 and y = 2 give (2 * 16 + 3) * 4 = 140.
        const std::size_t at = (static_cast<std::size_t>(y) * size + x) * 4;
        const std::array<std::uint8_t, 4> got = {rgba[at], rgba[at + 1], rgba[at + 2],
                                                 rgba[at + 3]};
        const auto want = ExpectedIconPixel(mascot, size, x, y);
        // The colour stored under a fully transparent pixel cannot be seen, so alpha alone is
        // compared.
        if (want[3] == 0) {
          ASSERT_EQ(got[3], 0) << x << "," << y;
        } else {
          // An assertion stops at the first wrong pixel; the largest icon could otherwise report
          // 65536 of them.
          ASSERT_EQ(got, want) << x << "," << y;
        }
      }
    }
  }
}

// Needs no installed tree: cpack makes its own from the configuration in the build folder.
TEST(DebianPackage, CpackMakesADebThatLintianPassesWithoutErrors) {
  REQUIRE_TOOL("dpkg-shlibdeps");
  REQUIRE_TOOL("lintian");
  testing::TemporaryFolder out;
  // -B sends the package to the temporary folder, so the build folder gains none and the search
  // below cannot pick up an old one.
  const Outcome pack =
      Shell("cd " + Quote(out.path().string()) + " && " + Quote(BITTILER_CPACK) +
            " -G DEB --config " + Quote(std::string(BITTILER_BUILD_DIR) + "/CPackConfig.cmake") +
            " -B " + Quote(out.path().string()));
  ASSERT_EQ(pack.status, 0) << pack.out;
  fs::path deb;
  for (const auto& entry : fs::directory_iterator(out.path())) {
    if (entry.path().extension() == ".deb") deb = entry.path();
  }
  // Without a package the path stays empty, and the log of cpack explains why.
  ASSERT_FALSE(deb.empty()) << pack.out;
  const Outcome fields =
      Shell("dpkg-deb --field " + Quote(deb.string()) + " Package Depends Section");
  EXPECT_NE(fields.out.find("Package: bittiler"), std::string::npos) << fields.out;
  EXPECT_NE(fields.out.find("libsdl2"), std::string::npos) << "dependencies from the libraries";
  EXPECT_NE(fields.out.find("libpng"), std::string::npos) << fields.out;
  const Outcome contents = Shell("dpkg-deb --contents " + Quote(deb.string()));
  // One element is a std::string by concatenation, so the literals are wrapped to give the list a
  // single type.
  for (const std::string& file :
       {std::string("./usr/bin/bittiler"), std::string("./usr/bin/bittiler-gra"),
        "./usr/share/applications/" + kAppId + ".desktop",
        std::string("./usr/share/man/man1/bittiler.1.gz")}) {
    // The line break pins the name to the end of its line; otherwise bittiler-gra would satisfy
    // the search for bittiler.
    EXPECT_NE(contents.out.find(file + "\n"), std::string::npos) << file;
  }
  // The SDL host's module, in the program's own folder of the libraries.
  EXPECT_NE(contents.out.find("/bittiler/bittiler-sdl.so\n"), std::string::npos) << contents.out;
  const Outcome lint = Shell("lintian " + Quote(deb.string()));
  // Lintian marks errors with "E: "; its warnings are let through.
  EXPECT_EQ(lint.out.find("E: "), std::string::npos) << lint.out;
}

}  // namespace
}  // namespace bittiler
