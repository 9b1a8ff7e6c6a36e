// Module DlogMgr, its lists: the matching files of the directory being browsed, and its
// sub-directories followed by the drives.
#pragma once

#include <string>
#include <vector>

namespace bittiler::DlogMgr {

// NOLINTBEGIN(readability-identifier-naming): the original's records keep its field names.
struct DialogLists {
  std::vector<std::string> FileList;
  std::vector<std::string> DirList;  // sub-directories, ".." included, then "[-A-]" ...
  int LastFile = -1;
  int LastDir = -1;
};
// NOLINTEND(readability-identifier-naming)

DialogLists& Lists();

// `path` is "A:\" or "A:\WORK\PIC\"; `pattern` one DOS pattern or several, split by ';'
// ("*.GRA;*.MAG"). Names are UTF-8 as the host holds them.
void BuildLists(const std::string& path, const std::string& pattern);
// Ascending by the names' Shift-JIS bytes; a name that begins another comes first.
void SortList(std::vector<std::string>& list, int last);
void ReleaseLists();

}  // namespace bittiler::DlogMgr
