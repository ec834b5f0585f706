// The problem in the text format of Knuth's exact-cover programs and their
// answers read back: a small solver of that format, written here apart from
// the engine, solves the exported text, and its answers come back as
// fillings the checker accepts; answers that are no solution are refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "solver/cover/text_dlx.h"
#include "tests/cover/support.h"
#include "tests/fast/stav_pro_test.h"

namespace tilesmith {
namespace {

// The text read as Knuth's programs read it: names, which are primary, options.
struct Problem {
  // Items in the order of the text, primary and secondary together.
  std::vector<std::string> names;
  std::set<std::string> primary;
  // Kept in the order of the text, so an index here is also the engine's option number. The tests
  // use it both ways.
  std::vector<std::vector<std::string>> options;
};

// The first line that is neither empty nor a comment lists the items, and each later one is an
// option. A line starting with `|` is a comment, while a `|` standing as a word among the items
// starts the secondary ones. From "a b | c" and "a c" come the names a, b, c, the primaries a and
// b, and one option.
Problem parse(const std::string& text) {
  Problem p;
  std::istringstream in(text);
  bool items_read = false;
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '|') continue;
    std::istringstream words(line);
    std::vector<std::string> w;
    for (std::string s; words >> s;) w.push_back(s);
    if (items_read) {
      p.options.push_back(w);
      continue;
    }
    bool secondary = false;
    for (const std::string& s : w) {
      if (s == "|") {
        secondary = true;
        continue;
      }
      p.names.push_back(s);
      if (!secondary) p.primary.insert(s);
    }
    items_read = true;
  }
  return p;
}

// Every solution, as option numbers: plain Algorithm X over sets.
void solve(const Problem& p, std::set<std::string>& used, std::vector<int>& path, std::vector<std::vector<int>>& out) {
  // Stays empty if every primary item is already covered, which is how a solution is recognised
  // below.
  std::string item;
  std::size_t fewest = SIZE_MAX;
  // Picks the uncovered primary item with the fewest options still playable. An item with none is
  // picked too, and the loop below then finds nothing to try, which ends this branch. Secondary
  // items are not looked at here, since they need not be covered.
  for (const std::string& i : p.primary) {
    if (used.count(i)) continue;
    std::size_t n = 0;
    for (const auto& o : p.options)
      if (std::find(o.begin(), o.end(), i) != o.end() &&
          std::none_of(o.begin(), o.end(), [&](const std::string& s) { return used.count(s) > 0; }))
        ++n;
    if (n < fewest) fewest = n, item = i;
  }
  if (item.empty()) {
    out.push_back(path);
    return;
  }
  for (std::size_t m = 0; m < p.options.size(); ++m) {
    const auto& o = p.options[m];
    if (std::find(o.begin(), o.end(), item) == o.end() ||
        std::any_of(o.begin(), o.end(), [&](const std::string& s) { return used.count(s) > 0; }))
      continue;
    // Secondary items are marked too, so no later option may use them again: they are covered at
    // most once. None of these items was in `used` before, as the test above made sure, so erasing
    // them afterwards restores the set exactly.
    for (const std::string& s : o) used.insert(s);
    path.push_back(static_cast<int>(m));
    solve(p, used, path, out);
    path.pop_back();
    for (const std::string& s : o) used.erase(s);
  }
}

// An answer as Knuth's programs print one: "N:", then each option from one
// of its items round, with its place among its item's options.
std::string answer(const Problem& p, const std::vector<std::vector<int>>& solutions) {
  std::string text = "| a banner line\n";
  for (std::size_t s = 0; s < solutions.size(); ++s) {
    text += std::to_string(s + 1) + ":\n";
    for (const int m : solutions[s]) {
      const auto& o = p.options[m];
      // Starts each option at another item, depending on the solution. With three items the first
      // solution prints items 1, 2, 0 and the second 2, 0, 1. The reader must therefore know an
      // option by its set of items, not by their order.
      for (std::size_t i = 0; i < o.size(); ++i) text += " " + o[(i + s + 1) % o.size()];
      text += " (1 of 3)\n";
    }
  }
  return text + "Altogether " + std::to_string(solutions.size()) + " solutions.\n";
}

// `open_memstream` sets the buffer and its size when the stream is flushed or closed, so `fclose`
// must come before they are read. The buffer belongs to the caller and is freed once the text is
// copied.
std::string exported(const Kryti& k) {
  char* buffer = nullptr;
  std::size_t size = 0;
  std::FILE* f = open_memstream(&buffer, &size);
  EXPECT_TRUE(zapis_dlx(k, f));
  std::fclose(f);
  std::string text(buffer, size);
  std::free(buffer);
  return text;
}

TEST(CoverDlxText, ASolverOfTheTextFindsWhatTheEngineFindsAndItsAnswerComesBack) {
  testy::DocasnyAdresar dir("cover-dlx-round-trip");
  // Without gaps each cell must be filled and is primary; with gaps some cells may stay empty, so
  // the export needs a secondary part. The flag says which of the two is expected.
  const struct {
    const char* name;
    maker::MakerOptions made;
    bool secondary_cells;
  } cases[] = {
      {"a cut rectangle", cover_test::cut({8, 20, 11, 32}, 1), false},
      {"a grown region with gaps", cover_test::grown({0, 14, 6, 26}, {0, 2, 2, 2}, 1, 1, 18), true},
  };
  for (const auto& c : cases) {
    const cover_test::Puzzle puzzle = cover_test::make(c.made);
    ASSERT_TRUE(puzzle.pieces) << c.name;
    const Kryti k = zakoduj(*puzzle.pieces, plocha_ze_vstupu(puzzle.inputs));
    const Problem p = parse(exported(k));
    ASSERT_EQ(p.names.size(), static_cast<std::size_t>(k.pocet_polozek)) << c.name;
    ASSERT_EQ(p.options.size(), k.moznosti.size()) << c.name;
    // The format allows names of one to eight characters without `:` or `|`, which have a meaning
    // of their own there.
    for (const std::string& n : p.names) {
      EXPECT_TRUE(n.size() >= 1 && n.size() <= 8 && n.find_first_of(":|") == std::string::npos) << n;
    }
    // Two items with one name would become a single item for a reader of the text and change the
    // problem.
    EXPECT_EQ(std::set<std::string>(p.names.begin(), p.names.end()).size(), p.names.size()) << "names are unique";
    const bool secondary_cell = std::any_of(
        p.names.begin(), p.names.end(), [&](const std::string& n) { return n[0] == 'r' && p.primary.count(n) == 0; });
    EXPECT_EQ(secondary_cell, c.secondary_cells) << c.name;

    Resitel r(k);
    cover_test::Collector engine;
    r.hledej(engine);
    std::set<std::string> used;
    std::vector<int> path;
    std::vector<std::vector<int>> theirs;
    solve(p, used, path, theirs);
    ASSERT_EQ(theirs.size(), engine.found.size()) << c.name << ": the text states the engine's problem";
    ASSERT_FALSE(theirs.empty()) << c.name;

    std::string why;
    // The answer lists all solutions, but the first alone is to come back, with its options in the
    // order they were printed.
    const std::vector<int32_t> back = precti_reseni_dlx(k, answer(p, theirs), why);
    ASSERT_EQ(why, "") << c.name;
    std::vector<int32_t> first(theirs[0].begin(), theirs[0].end());  // the text keeps the engine's option order
    EXPECT_EQ(back, first) << c.name << ": the first solution, option by option";
    EXPECT_EQ(cover_test::check(cover_test::placements(k, back), puzzle.region), "") << c.name;
  }
}

TEST(CoverDlxText, AnswersThatAreNoSolutionAreRefused) {
  testy::DocasnyAdresar dir("cover-dlx-refused");
  const cover_test::Puzzle puzzle = cover_test::make(cover_test::cut({8, 20, 11, 32}, 1));
  ASSERT_TRUE(puzzle.pieces);
  const Kryti k = zakoduj(*puzzle.pieces, plocha_ze_vstupu(puzzle.inputs));
  const Problem p = parse(exported(k));
  Resitel r(k);
  // One solution is enough as the material for the bad answers.
  cover_test::Collector engine(1);
  r.hledej(engine);
  ASSERT_EQ(engine.found.size(), 1u);
  std::vector<std::string> lines;
  for (const int32_t m : engine.found[0]) {
    std::string line;
    for (const std::string& s : p.options[m]) line += s + " ";
    lines.push_back(line);
  }
  auto joined = [](const std::vector<std::string>& v) {
    std::string t;
    for (const std::string& l : v) t += l + "\n";
    return t;
  };
  std::vector<std::string> missing(lines.begin() + 1, lines.end());
  std::vector<std::string> twice = lines;
  twice.push_back(lines[0]);
  // Joins the first items of two different options. Both names are known, so the refusal must come
  // from the combination and not from an unknown name.
  std::string not_an_option = p.options[engine.found[0][0]][0] + " " + p.options[engine.found[0][1]][0];
  // The first three hold no option at all. The next two fail on a single line, and the last two
  // consist of valid options that together leave an item out or use one twice.
  const struct {
    std::string text, says;
  } cases[] = {
      {"", "holds no solution"},
      {"| only a comment\n", "holds no solution"},
      {"1:\n", "holds no solution"},
      {"r0c0x p1\n", "line 1: 'r0c0x' names no item"},
      {not_an_option + "\n", "is no option of this puzzle"},
      {joined(missing), "is not covered"},
      {joined(twice), "is covered twice"},
  };
  for (const auto& c : cases) {
    std::string why;
    EXPECT_TRUE(precti_reseni_dlx(k, c.text, why).empty()) << c.says;
    EXPECT_NE(why.find(c.says), std::string::npos) << c.says << ": " << why;
  }
  std::string why;
  EXPECT_EQ(precti_reseni_dlx(k, joined(lines), why), engine.found[0]) << "bare option lines are one solution: " << why;
}

// Names as the header says: a split cell's parts get letters, a whole cell
// none; with every item primary the `|` is left out.
TEST(CoverDlxText, NamesCellsAndPiecesAndLeavesOutAnEmptySecondaryPart) {
  Kryti k;
  // Four items built by hand: the whole cell in row 3, column 17, two halves of the cell in row
  // 12, column 40, and piece 209, stored as a negative number. The sixths 6, 3, 3 tell a whole
  // cell from parts.
  k.pocet_polozek = 4;
  k.bunka_polozky = {3 * kSloupcuMatice + 17, 12 * kSloupcuMatice + 40, 12 * kSloupcuMatice + 40, -209};
  k.sestin_polozky = {6, 3, 3, 0};
  k.primarni = {1, 1, 1, 1};
  // The options lie end to end in one list, and each entry of `moznosti` gives a start and a
  // length. Start 0 with length 3 takes items 0, 1, 3, and start 3 with length 2 takes items 2, 3.
  k.polozky_moznosti = {0, 1, 3, 2, 3};
  k.moznosti = {{Umisteni{}, 0, 3}, {Umisteni{}, 3, 2}};
  EXPECT_EQ(exported(k), "| 2 options over 4 items\nr3c17 r12c40a r12c40b p209\nr3c17 r12c40a p209\nr12c40b p209\n");
  // With the piece no longer primary the item line needs its `|`, and the parsed primaries are the
  // three cell names.
  k.primarni = {1, 1, 1, 0};
  EXPECT_EQ(parse(exported(k)).primary, (std::set<std::string>{"r3c17", "r12c40a", "r12c40b"}));
}

}  // namespace
}  // namespace tilesmith
