#include "assets/program_pictures.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <optional>
#include <vector>

#include "assets/built_in_pictures.h"
#include "formats/picture_file.h"
#include "formats/picture_formats.h"
#include "platform/drives.h"
#include "platform/image_block.h"
#include "platform/run_time_error.h"

namespace bittiler::assets {
namespace {

// 2^8 spellings at most; the program's own names have up to seven letters ("nezu32.gra").
constexpr std::size_t kMostLetters = 8;

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// Each spelling of the name in turn, as given first: a few stat calls, however many entries the
// folder holds. Names here have a handful of letters, so the spellings stay few.
std::optional<std::string> FindInCurrentDirectory(const std::string& file_name) {
  const auto directory = drives::CurrentHostDirectory(drives::Current());
  std::vector<std::size_t> letters;
  for (std::size_t i = 0; i < file_name.size(); ++i) {
    if (std::isalpha(static_cast<unsigned char>(file_name[i]))) letters.push_back(i);
  }
  const auto present = [&](const std::string& name) {
    struct stat info {};
    return ::stat((directory / name).c_str(), &info) == 0 && S_ISREG(info.st_mode);
  };
  if (present(file_name)) return file_name;
  if (letters.size() > kMostLetters) return std::nullopt;
  for (unsigned long spelling = 0; spelling < (1UL << letters.size()); ++spelling) {
    std::string name = file_name;
    for (std::size_t k = 0; k < letters.size(); ++k) {
      char& c = name[letters[k]];
      const auto byte = static_cast<unsigned char>(c);
      c = static_cast<char>((spelling >> k & 1) != 0 ? std::toupper(byte) : std::tolower(byte));
    }
    if (name != file_name && present(name)) return name;
  }
  return std::nullopt;
}

const BuiltInPicture* FindBuiltIn(const std::string& file_name) {
  std::string base = Lower(file_name);
  if (base.ends_with(".gra")) base.resize(base.size() - 4);
  const auto pictures = BuiltInPictures();
  const auto found = std::find_if(pictures.begin(), pictures.end(),
                                  [&](const BuiltInPicture& p) { return p.name == base; });
  return found == pictures.end() ? nullptr : &*found;
}

// The block's width and height words, which follow the file header.
bool SameSides(const BuiltInPicture& picture, std::span<const std::uint16_t> block) {
  const auto& file = picture.file;
  const int width = file[kPictureHeaderBytes] | (file[kPictureHeaderBytes + 1] << 8);
  const int height = file[kPictureHeaderBytes + 2] | (file[kPictureHeaderBytes + 3] << 8);
  return BlockWidth(block) == width && BlockHeight(block) == height;
}

void CopyBuiltIn(const BuiltInPicture& picture, std::span<std::uint16_t> buffer) {
  PictureHeader header;
  if (CheckPictureBytes(picture.file, buffer.size() * 2, &header) != PictureFault::None) {
    throw RunTimeError(ErrorCode::BadFileMode);
  }
  for (std::size_t i = 0; i < header.length; ++i) {
    SetBlockByte(buffer, i, picture.file[kPictureHeaderBytes + i]);
  }
}

}  // namespace

void LoadProgramPicture(const std::string& file_name, std::span<std::uint16_t> buffer) {
  const BuiltInPicture* built_in = FindBuiltIn(file_name);
  if (const auto on_disk = FindInCurrentDirectory(file_name)) {
    std::vector<std::uint16_t> read(buffer.size());
    try {
      LoadPicture(*on_disk, read);
      // A picture of another size would not fit the place it is drawn at.
      if (built_in == nullptr || SameSides(*built_in, read)) {
        std::copy(read.begin(), read.end(), buffer.begin());
        return;
      }
    } catch (const RunTimeError&) {
      // A damaged or unreadable copy must not keep the program from starting.
    }
  }
  if (built_in == nullptr) throw RunTimeError(ErrorCode::FileNotFound);
  CopyBuiltIn(*built_in, buffer);
}

}  // namespace bittiler::assets
