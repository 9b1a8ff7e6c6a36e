/*
 * Fills and sorts the one shared set of lists that the file dialog shows. BuildLists searches the
 * directory twice, first to count and then to collect, adds the drives and passes both lists to
 * SortList. LastFile and LastDir are the last valid indexes, -1 for an empty list, and must be
 * kept in step with the vectors.
 */
#include "files/dlog_lists.h"

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <utility>

#include "platform/encoding.h"
#include "platform/util_files.h"

namespace bittiler::DlogMgr {
namespace {

bool IsDirectory(std::uint8_t attribute) {
  return (attribute & Util::kDirectoryAttribute) != 0;
}

// Calls keep for each name found; an empty name ends the search.
template <typename Keep>
void Search(const std::string& pattern, Keep keep) {
  std::uint8_t attribute = 0;
  for (std::string name = Util::FindFirst(pattern, attribute); !name.empty();
       name = Util::FindNext(attribute)) {
    keep(name, attribute);
  }
}

// "*.GRA;*.MAG" as its patterns.
std::vector<std::string> PatternsOf(const std::string& patterns) {
  std::vector<std::string> list;
  for (std::size_t start = 0;;) {
    const std::size_t end = patterns.find(';', start);
    // For the last pattern end is npos, and substr cuts the oversized length to the rest.
    // "*.GRA;*.MAG" splits at 5, then runs from 6 to the end.
    list.push_back(patterns.substr(start, end - start));
    if (end == std::string::npos) return list;
    start = end + 1;
  }
}

// std::string compares its bytes as unsigned char, and a prefix as the smaller.
bool Greater(const std::string& a, const std::string& b) {
  return a.compare(b) > 0;
}

}  // namespace

DialogLists& Lists() {
  static DialogLists lists;
  return lists;
}

void BuildLists(const std::string& path, const std::string& pattern) {
  DialogLists& lists = Lists();
  const int drives = Util::DriveCount();
  int directories = 0;
  Search(path + "*.*", [&](const std::string& name, std::uint8_t attribute) {
    if (IsDirectory(attribute) && name != ".") ++directories;
  });
  // One search of every name, each kept once however many of the patterns it matches.
  const std::vector<std::string> patterns = PatternsOf(pattern);
  const std::string files_pattern = patterns.size() == 1 ? path + pattern : path + "*.*";
  // With one pattern the search itself has matched the name, so only directories are left to drop.
  const auto listed = [&](const std::string& name, std::uint8_t attribute) {
    return !IsDirectory(attribute) &&
           (patterns.size() == 1 ||
            std::any_of(patterns.begin(), patterns.end(),
                        [&](const std::string& p) { return Util::MatchesPattern(name, p); }));
  };
  int files = 0;
  Search(files_pattern, [&](const std::string& name, std::uint8_t attribute) {
    if (listed(name, attribute)) ++files;
  });
  // Cleared only after the counting searches, so an error raised by those leaves the previous
  // lists whole.
  lists.FileList.clear();
  lists.DirList.clear();
  lists.FileList.reserve(static_cast<std::size_t>(files));
  lists.DirList.reserve(static_cast<std::size_t>(directories + drives));
  // The directory may change between the searches; the lists hold what the second pair found.
  Search(files_pattern, [&](const std::string& name, std::uint8_t attribute) {
    if (listed(name, attribute)) lists.FileList.push_back(name);
  });
  Search(path + "*.*", [&](const std::string& name, std::uint8_t attribute) {
    if (IsDirectory(attribute) && name != ".") lists.DirList.push_back(name);
  });
  for (int drive = 0; drive < drives; ++drive) {
    lists.DirList.push_back(std::string("[-") + static_cast<char>('A' + drive) + "-]");
  }
  // Taken from the filled vectors, not from the counts, which may differ by now.
  lists.LastFile = static_cast<int>(lists.FileList.size()) - 1;
  lists.LastDir = static_cast<int>(lists.DirList.size()) - 1;
  SortList(lists.DirList, lists.LastDir);
  SortList(lists.FileList, lists.LastFile);
}

// Sorts the first last + 1 entries and leaves later ones alone; last must lie inside the list.
void SortList(std::vector<std::string>& list, int last) {
  const int count = last + 1;
  if (count < 2) return;
  // The order is that of the Shift-JIS bytes; each name is converted once, not per comparison.
  std::vector<std::string> keys(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    const std::string& name = list[static_cast<std::size_t>(i)];
    const bool ascii = std::all_of(name.begin(), name.end(),
                                   [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    // ASCII names have the same bytes in both encodings and serve as their own keys.
    keys[static_cast<std::size_t>(i)] = ascii ? name : Utf8ToShiftJis(name);
  }
  std::vector<int> order(static_cast<std::size_t>(count));
  std::iota(order.begin(), order.end(), 0);
  // A Shell sort over indexes, so no string moves while sorting. Ten names use gaps 5, 2 and 1;
  // the final gap of 1 is what guarantees the order.
  for (int gap = count / 2; gap >= 1; gap /= 2) {
    for (int i = gap; i < count; ++i) {
      // Sinks the entry towards the front in strides of gap until its neighbour is not greater.
      // Keys B, A, C turn the order 0, 1, 2 into 1, 0, 2.
      for (int j = i - gap; j >= 0 && Greater(keys[order[j]], keys[order[j + gap]]); j -= gap) {
        std::swap(order[j], order[j + gap]);
      }
    }
  }
  std::vector<std::string> sorted(static_cast<std::size_t>(count));
  // Goes through a second vector, since writing into list directly would overwrite names still to
  // be moved.
  for (int i = 0; i < count; ++i) sorted[i] = std::move(list[order[i]]);
  std::move(sorted.begin(), sorted.end(), list.begin());
}

void ReleaseLists() {
  // A fresh value also puts both last indexes back to -1.
  Lists() = DialogLists{};
}

}  // namespace bittiler::DlogMgr
