// Test fixtures that run the real editor on the headless host in a fresh temporary folder.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "hosts/headless/rig.h"

namespace bittiler::testing {

// A temporary folder that is removed with everything in it.
class TemporaryFolder {
 public:
  TemporaryFolder();
  ~TemporaryFolder();
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

class EditorTest : public ::testing::Test {
 protected:
  // Starts the editor with these arguments in the temporary folder, and runs it until it waits.
  void Start(std::vector<std::string> arguments = {"--size", "16"}, bool pointer_driver = true);
  // The same in another working directory (inside the temporary folder).
  void StartIn(const std::filesystem::path& working_directory,
               std::vector<std::string> arguments = {"--size", "16"}, bool pointer_driver = true);
  void TearDown() override;

  Rig& rig() { return *rig_; }
  const std::filesystem::path& folder() const { return folder_.path(); }
  // The colour of a pixel of a graphics page (the shown page by default).
  int Pixel(int x, int y, int page = -1) const;
  std::string Text(int row, int column, int width) const;
  // The message area beside the menu (rows 14-16 from column 51), its rows joined without
  // blanks: a message wrapped over two rows reads as one.
  std::string MessageArea() const;
  int Attribute(int row, int column) const;
  void Program(Rig::Program program, std::vector<std::string> arguments = {},
               std::optional<HeadlessAudio> audio = std::nullopt);

 private:
  TemporaryFolder folder_;
  std::unique_ptr<Rig> rig_;
};

// Inside a program run by EditorTest::Program: a fresh machine and the editor's main screen at
// this size, as the start-up leaves them, for a test that then calls one procedure itself.
void BeginEditing(Host& host, int size);

// Writes the screen as a PNG beside the test binary, for a person to look at a failure.
void SaveFailureSnapshot(const Rig& rig, const std::string& test_name);

}  // namespace bittiler::testing
