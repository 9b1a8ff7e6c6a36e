// One version: the editor's --version, bittiler-gra's, the manual pages and the package.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "files/file_select.h"
#include "program/program.h"

namespace bittiler {
namespace {

std::string FirstLineOf(const std::string& command) {
  std::string line;
  if (FILE* out = popen(command.c_str(), "r")) {
    char buffer[256];
    if (std::fgets(buffer, sizeof buffer, out) != nullptr) line = buffer;
    pclose(out);
  }
  while (!line.empty() && line.back() == '\n') line.pop_back();
  return line;
}

TEST(VersionTest, TheEditorTheToolAndTheManualPagesSayOneVersion) {
  EXPECT_STREQ(kVersion, BITTILER_PROJECT_VERSION);
  EXPECT_EQ(FirstLineOf(std::string("'") + BITTILER_BINARY + "' --version"),
            std::string("bittiler ") + kVersion);
  EXPECT_EQ(FirstLineOf(std::string("'") + BITTILER_GRA_BINARY + "' --version"),
            std::string("bittiler-gra ") + kVersion);
  for (const char* page : {"bittiler.1", "bittiler-gra.1"}) {
    std::ifstream in(std::string(BITTILER_SOURCE_DIR) + "/docs/man/" + page);
    std::string heading;
    std::getline(in, heading);
    EXPECT_NE(heading.find(std::string("\"bittiler ") + kVersion + "\""), std::string::npos)
        << page << ": " << heading;
  }
}

std::string FileText(const std::string& path) {
  std::ifstream in(std::string(BITTILER_SOURCE_DIR) + "/" + path);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// What a newcomer reads first says what the program does: both buttons ask about an unsaved
// picture (so no copy is left by them), and the file selector's sides are as it draws them.
TEST(DocumentationTest, TheManualPageAndTheReadmeSayWhatTheEditorDoes) {
  const std::string page = FileText("docs/man/bittiler.1");
  for (const char* claim : {"without asking", "ending with both buttons"}) {
    EXPECT_EQ(page.find(claim), std::string::npos) << claim;
  }
  ASSERT_LT(DlogMgr::kFileColumn, DlogMgr::kDirColumn);
  EXPECT_NE(FileText("README.md").find("pictures on the left and folders and drives on the right"),
            std::string::npos);
}

}  // namespace
}  // namespace bittiler
