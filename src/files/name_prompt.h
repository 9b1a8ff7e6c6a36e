// The save's name prompt beside the menu, shared by the save and the PNG export: the hint, the
// way out, the name asked again until it is acceptable.
#pragma once

#include <exception>
#include <string>

namespace bittiler {

// The base name typed (acceptable, not empty), with the prompt lines still shown; or "" when the
// user typed e, with the prompt lines gone. `offered` stands ready in the first input line, so
// that Return alone takes it.
std::string AskPictureName(const std::string& offered);
// The base name the picture goes by: the one it was saved under, or that of the file it was
// loaded from without its size digits and extension; "" when it has none a save could take.
std::string CurrentBaseName();
// Takes the prompt lines away; the input line over `input_blanks` cells.
void ClearPromptLines(int input_blanks);
// The file a base name is saved as at the current size, `extension` after the size digits.
std::string PictureFileName(const std::string& base_name, const std::string& extension);

// The prompt lines go away and the name is as before when the command is abandoned by an error.
class PromptScope {
 public:
  explicit PromptScope(std::string previous_name);
  ~PromptScope();
  PromptScope(const PromptScope&) = delete;
  PromptScope& operator=(const PromptScope&) = delete;

 private:
  std::string previous_name_;
  int exceptions_ = std::uncaught_exceptions();
};

}  // namespace bittiler
