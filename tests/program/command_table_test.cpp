/*
 * Holds the command table, the menu, the key lookup, the manual page and the help pages to one
 * another. The tests walk the records and look each one up again by id, by menu box and by key.
 * They compare addresses, so a lookup has to return the record in the table and not a copy. The
 * keys in the manual are read from the source tree and matched with the lines of the help.
 */
#include "program/command_table.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "program/help_page.h"

namespace bittiler {
namespace {

TEST(CommandTableTest, EachMenuBoxHasOneCommandAndEachCommandOneRecord) {
  std::map<std::pair<MenuColumn, int>, int> boxes;
  std::set<CommandId> ids;
  for (const CommandRecord& command : Commands()) {
    // Distinct ids here and the bound on them at the end leave no gaps: n different ids below n
    // are exactly 0 to n - 1.
    EXPECT_TRUE(ids.insert(command.id).second) << static_cast<int>(command.id);
    EXPECT_EQ(&CommandFor(command.id), &command);
    if (!command.box) continue;
    EXPECT_NE(command.run, nullptr) << static_cast<int>(command.id);
    ++boxes[{command.box->column, command.box->band}];
    EXPECT_EQ(CommandAtBox(command.box->column, command.box->band), &command);
  }
  for (const MenuColumn column : {MenuColumn::Left, MenuColumn::Right}) {
    for (int band = 1; band <= kMenuBands; ++band) {
      // Indexing the map creates a count of 0 for a box that no record claimed, so that fails just
      // as a box claimed twice does.
      EXPECT_EQ((boxes[{column, band}]), 1) << static_cast<int>(column) << " band " << band;
    }
    EXPECT_EQ(CommandAtBox(column, 0), nullptr);
    EXPECT_EQ(CommandAtBox(column, kMenuBands + 1), nullptr);
  }
  EXPECT_EQ(MenuLabels().size(), 2u * kMenuBands);
  // The ids number the records: a new id is a new record.
  for (const CommandId id : ids) EXPECT_LT(static_cast<std::size_t>(id), Commands().size());
}

TEST(CommandTableTest, EachTypedKeyRunsItsOwnCommandAndNoOther) {
  std::map<std::pair<std::uint16_t, std::uint8_t>, CommandId> taken;
  for (const CommandRecord& command : Commands()) {
    for (const CommandKey& key : command.keys) {
      if (!key.Typed()) continue;
      ASSERT_NE(command.run, nullptr) << key.name;
      const std::uint16_t word =
          key.legend != 0 ? KeyWordForLegend(key.legend).value_or(0) : KeyWordForScan(key.scan);
      // A legend without a key word became 0 above and stops the test here.
      ASSERT_NE(word, 0) << key.name;
      // The low byte is masked off, so two keys that differ only there count as the same key and
      // clash.
      const auto [at, fresh] = taken.emplace(std::pair{word & 0xFF00, key.shift}, command.id);
      EXPECT_TRUE(fresh) << key.name << " is also the key of command "
                         << static_cast<int>(at->second);
      EXPECT_EQ(CommandForKey({word, key.shift}), &command) << key.name;
    }
  }
  // Another shift state, or none of the keys: nothing.
  EXPECT_EQ(CommandForKey({*KeyWordForLegend('S'), kShiftKey}), nullptr);
  EXPECT_EQ(CommandForKey({*KeyWordForLegend('K'), kCtrlKey}), nullptr);
  EXPECT_EQ(CommandForKey({*KeyWordForLegend('T'), kCtrlKey}), nullptr);
}

// The key names of the manual's KEYS section, as its tagged paragraphs give them:
// ".BR Ctrl+S \", \" Ctrl+O" names Ctrl+S and Ctrl+O.
std::multiset<std::string> ManualKeys() {
  std::ifstream in(std::string(BITTILER_SOURCE_DIR) + "/docs/man/bittiler.1");
  std::multiset<std::string> keys;
  bool in_keys = false, tag_next = false;
  for (std::string line; std::getline(in, line);) {
    // Each section heading switches the reading on or off, so tags of other sections are passed
    // over.
    if (line.starts_with(".SH")) in_keys = line == ".SH KEYS";
    if (!in_keys) continue;
    if (tag_next) {
      // Drops the macro name up to the first space, which leaves the names and their separators.
      std::string words = line.substr(line.find(' ') + 1);
      for (std::size_t at = 0; at <= words.size();) {
        const std::size_t end = std::min(words.find(" \", \" ", at), words.size());
        keys.insert(words.substr(at, end - at));
        // The separator is six characters long. With Ctrl+S and Ctrl+O the first name ends at 6
        // and the second starts at 12. After the last name the position passes the end and the
        // loop stops.
        at = end + 6;
      }
    }
    // Set after the line has been handled, so that it applies to the following one.
    tag_next = line == ".TP";
  }
  return keys;
}

TEST(CommandTableTest, TheManualListsExactlyTheKeysOfTheRecords) {
  std::multiset<std::string> listed;
  for (const HelpLine& line : HelpLines()) listed.insert(std::string(line.keys));
  ASSERT_FALSE(listed.empty());
  EXPECT_EQ(ManualKeys(), listed);
}

TEST(CommandTableTest, HelpLinesFillAPageBeforeTheNextBegins) {
  const std::vector<HelpLine> lines(2 * kHelpLinesPerPage + 3, HelpLine{"F1", Msg::KeyHelp});
  const struct {
    std::size_t lines;
    std::vector<std::size_t> pages;
  } cases[] = {
      {0, {0}},
      {1, {1}},
      {kHelpLinesPerPage, {kHelpLinesPerPage}},
      {kHelpLinesPerPage + 1, {kHelpLinesPerPage, 1}},
      {2 * kHelpLinesPerPage + 3, {kHelpLinesPerPage, kHelpLinesPerPage, 3}},
  };
  for (const auto& c : cases) {
    std::vector<std::size_t> sizes;
    const auto pages = HelpPages(std::span(lines).first(c.lines));
    for (const auto& page : pages) sizes.push_back(page.size());
    EXPECT_EQ(sizes, c.pages) << c.lines << " lines";
    if (c.lines > 0) {
      // The last page has to end at the very address where the given lines end, so pages are views
      // into the lines and need them to stay alive.
      EXPECT_EQ(pages.back().data() + pages.back().size(), lines.data() + c.lines);
    }
  }
}

}  // namespace
}  // namespace bittiler
