#include "framework/files/OrinCsvData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/files/OrinCsvScanner.h"
#include "tests/framework/files/CsvLineCells.h"
#include "tests/framework/files/CsvLineGenerator.h"
#include "tests/framework/files/CsvPatternReference.h"

namespace {

using Cells = std::vector<std::string>;

struct LineCase {
  const char* name;
  std::string text;
  Cells cells;
};

class CsvLineCases : public testing::TestWithParam<LineCase> {};

const std::vector<LineCase> kLineCases = {
    {"plain", "a,b,c", {"a", "b", "c"}},
    {"empty_middle", "a,,c", {"a", "", "c"}},
    {"leading_comma", ",a", {"", "a"}},
    {"trailing_comma", "a,b,", {"a", "b"}},
    {"only_comma", ",", {""}},
    {"two_commas", ",,", {"", ""}},
    {"crlf_line_end", "a,b\r", {"a", "b", ""}},
    {"cr_alone", "\r", {""}},
    {"empty_line", "", {}},
    {"comma_then_cr", "a,\r", {"a", ""}},
    {"quoted_keeps_comma", "\"x,y\",z", {"x,y", "z"}},
    {"doubled_quote_in_quoted", "\"say \"\"hi\"\"\",z", {"say \"hi\"", "z"}},
    {"doubled_quote_in_plain", "a\"\"b,c", {"a\"b", "c"}},
    {"empty_quotes_are_plain", "\"\",b", {"\"", "b"}},
    {"quoted_then_text_splits", "\"ab\"cd,e", {"ab", "cd", "e"}},
    {"escaped_line_feed", "one\\ntwo,x", {"one\ntwo", "x"}},
    {"escaped_line_feed_quoted", "\"a\\nb\"", {"a\nb"}},
    {"spaces_kept", " a , b ", {" a ", " b "}},
    {"unclosed_quote_is_plain", "\"ab,c", {"\"ab", "c"}},
    {"quoted_spans_cr", "\"a\rb\",c", {"a\rb", "c"}},
    {"furthest_closing_pair_at_end", "\"a\"\"", {"a", "\""}},
    {"lone_quote_cell", "\"", {"\""}},
    {"quote_then_comma", "\",", {"\""}},
    {"multibyte", "あ,😀,\"é,ü\"", {"あ", "😀", "é,ü"}},
    {"cr_inside_line", "a\rb", {"a", "", "b"}},
    {"lf_inside_line", "a\nb", {"a", "", "b"}},
};

TEST_P(CsvLineCases, GivesTheCellsOfThePattern) {
  const LineCase& lineCase = GetParam();
  OrinCsvLineData line(0, lineCase.text);
  EXPECT_EQ(line.Cells(), lineCase.cells);
  EXPECT_EQ(line.GetLength(), static_cast<int>(lineCase.cells.size()));
}

TEST_P(CsvLineCases, ScannerAgreesWithThePatternEngine) {
  CsvPatternReference reference(false);
  const std::string& text = GetParam().text;
  EXPECT_EQ(OrinCsvLineData::ScanCells(text), reference.Cells(text));
}

INSTANTIATE_TEST_SUITE_P(Edges, CsvLineCases, testing::ValuesIn(kLineCases),
                         [](const testing::TestParamInfo<LineCase>& param) { return std::string(param.param.name); });

// Short lines of the edge-case mix, long ones whose cells and quoted runs cross the
// scanner's 64-byte blocks, and lines shaped like data files.
TEST(OrinCsvLineData, ScannerAgreesWithThePatternEngineOnGeneratedLines) {
  CsvPatternReference reference(false);
  CsvLineGenerator generator(20261222);
  int disagreements = 0;
  auto check = [&](const std::string& line) {
    if (OrinCsvLineData::ScanCells(line) != reference.Cells(line) && ++disagreements <= 5) {
      ADD_FAILURE() << "cells differ on line: " << testing::PrintToString(line);
    }
  };
  for (int i = 0; i < 120000; ++i) check(generator.Line());
  for (int i = 0; i < 20000; ++i) check(generator.Line(160));
  for (int i = 0; i < 20000; ++i) check(generator.DataLine());
  EXPECT_EQ(disagreements, 0);
}

TEST(OrinCsvLineData, ScannerAgreesWithThePatternEngineAroundWindowEdges) {
  CsvPatternReference reference(false);
  int disagreements = 0;
  for (std::size_t lead = 50; lead < 140; ++lead) {
    for (const char* tail : {"\"a\"\"b\",c", "\"\"", "\"x", ",\"", "\"\"\"\"", "\r", ",,", "\"y\"\"", "\"q,r\"z"}) {
      for (char filler : {'a', ',', '"'}) {
        const std::string line = std::string(lead, filler) + tail + std::string(lead % 7, 'b');
        if (OrinCsvLineData::ScanCells(line) != reference.Cells(line) && ++disagreements <= 5) {
          ADD_FAILURE() << "cells differ on line: " << testing::PrintToString(line);
        }
      }
    }
  }
  EXPECT_EQ(disagreements, 0);
}

// How many lines of `text` the whole-text pass gives other cells than the pattern engine
// gives that line on its own (a missing or extra line counts too); the first few are reported.
int WholeTextDisagreements(const CsvPatternReference& reference, std::string_view text) {
  const std::vector<std::vector<std::string_view>> scanned = CellsOfEveryLine(text);
  int disagreements = 0;
  std::size_t start = 0;
  std::size_t index = 0;
  while (start <= text.size()) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    const std::string_view line = text.substr(start, end - start);
    if ((index >= scanned.size() || scanned[index] != reference.Cells(line)) && ++disagreements <= 5) {
      ADD_FAILURE() << "cells differ on line " << index << " of " << testing::PrintToString(std::string(text));
    }
    ++index;
    start = end + 1;
  }
  if (scanned.size() != index) {
    ++disagreements;
    ADD_FAILURE() << scanned.size() << " lines instead of " << index << " in " << testing::PrintToString(std::string(text));
  }
  return disagreements;
}

// Each classification kernel this processor has, chosen in turn for the duration of a test.
class EachKernel : public testing::TestWithParam<OrinCsvBlockClassifier::Kernel> {
 protected:
  void SetUp() override { ASSERT_TRUE(OrinCsvBlockClassifier::UseKernel(GetParam())); }
  void TearDown() override { OrinCsvBlockClassifier::UseKernel(chosen); }

 private:
  OrinCsvBlockClassifier::Kernel chosen = OrinCsvBlockClassifier::ActiveKernel();
};

// The whole-text pass gives every line the cells the pattern engine gives that line on its
// own: texts of the edge-case mix (quotes left open at the line feed among them), long lines
// whose cells and quoted runs cross the windows, data-file lines, and the window-edge tails.
TEST_P(EachKernel, WholeTextPassAgreesWithThePatternEngineLineByLine) {
  CsvPatternReference reference(false);
  CsvLineGenerator generator(20261224);
  std::vector<std::string> texts = {generator.Text(20000), generator.Text(5000, true), ""};
  for (int i = 0; i < 3000; ++i) texts[2] += generator.Line(160) + (i % 3 == 0 ? "\n\n" : "\n");
  std::string edges;
  for (std::size_t lead = 0; lead < 140; ++lead) {
    for (const char* tail : {"\"a\"\"b\",c", "\"\"", "\"x", ",\"", "\"\"\"\"", "\r", ",,", "\"y\"\"", "\"q,r\"z"}) {
      edges += std::string(lead, lead % 2 ? ',' : 'a') + tail + "\n";
    }
  }
  texts.push_back(edges);
  texts.push_back("no line feed at the end,\"open");
  int disagreements = 0;
  for (const std::string& text : texts) disagreements += WholeTextDisagreements(reference, text);
  EXPECT_EQ(disagreements, 0);
}

// Texts of every length from 0 to 130 bytes, so that each length meets the 16-, 32- and
// 64-byte blocks a scanner may classify at once: all quotes, all line ends, CR LF pairs, and
// seeded random texts over small alphabets where quote runs, doubled quotes and CR LF fall
// across a block boundary, open at a line end or end on the last byte.
TEST_P(EachKernel, ScannersAgreeWithThePatternEngineAtEveryLengthAcrossBlockBoundaries) {
  CsvPatternReference reference(false);
  std::mt19937 random(20261225);
  const std::vector<std::string_view> alphabets = {"\"", "\"a", "\",", "\"\r\n", "\"\n", "\",\r\na", "\"\"a,\n"};
  int disagreements = 0;
  auto check = [&](const std::string& text) {
    disagreements += WholeTextDisagreements(reference, text);
    if (OrinCsvLineData::ScanCells(text) != reference.Cells(text) && ++disagreements <= 5) {
      ADD_FAILURE() << "cells of the text as one line differ: " << testing::PrintToString(text);
    }
  };
  for (std::size_t length = 0; length <= 130; ++length) {
    check(std::string(length, '"'));
    check(std::string(length, '\n'));
    std::string crlf;
    for (std::size_t i = 0; i < length; ++i) crlf += i % 2 ? '\n' : '\r';
    check(crlf);
    for (std::string_view alphabet : alphabets) {
      std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
      for (int sample = 0; sample < 12; ++sample) {
        std::string text;
        for (std::size_t i = 0; i < length; ++i) text += alphabet[pick(random)];
        check(text);
        if (length > 0) text.back() = '\n';
        check(text);
      }
    }
  }
  // One token at every offset of a plain text: split by each boundary in turn.
  for (const char* token : {"\"\"", "\r\n", "\"a\"\"", "\"\"\"", ",\"", "\"\n", "\"ab\",", "\"\"\"\"\n", ",\r\n\""}) {
    for (std::size_t at = 0; at <= 130; ++at) {
      std::string text(140, 'a');
      text.replace(at, 0, token);
      check(text);
      std::string quoted(1, '"');
      quoted.append(at, 'b');
      check(quoted + token + "\",x");
    }
  }
  EXPECT_EQ(disagreements, 0);
}

// Every text of up to 7 bytes of quotes, letters, commas and line feeds, three times over in
// one block (two lines: the second with the text once after a comma), and again across a
// block end: quote runs of each length at a cell start, in a plain cell, inside a quoted
// cell and open at a line end, several to a block, as the quoting of a block is settled all
// at once from its runs.
TEST_P(EachKernel, ScannersAgreeWithThePatternEngineOnEveryShortMixOfQuotes) {
  CsvPatternReference reference(false);
  int disagreements = 0;
  CsvLineGenerator::ForEachShortMixOfQuotes(
      [&](const std::string& text) { disagreements += WholeTextDisagreements(reference, text); });
  EXPECT_EQ(disagreements, 0);
}

INSTANTIATE_TEST_SUITE_P(OrinCsvData, EachKernel, testing::ValuesIn(OrinCsvBlockClassifier::SupportedKernels()),
                         [](const testing::TestParamInfo<OrinCsvBlockClassifier::Kernel>& param) {
                           return std::string(OrinCsvBlockClassifier::KernelName(param.param));
                         });

TEST(OrinCsvData, SplitsAtLineFeedsOnlyAndKeepsEmptyLines) {
  OrinCsvData csv("a,b\r\n\nc\n");
  ASSERT_EQ(csv.CsvLines().size(), 4u);
  EXPECT_EQ(csv.CsvLines()[0].Cells(), (Cells{"a", "b", ""}));
  EXPECT_EQ(csv.CsvLines()[1].GetLength(), 0);
  EXPECT_EQ(csv.CsvLines()[2].Cells(), (Cells{"c"}));
  EXPECT_EQ(csv.CsvLines()[3].GetLength(), 0);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(csv.CsvLines()[static_cast<std::size_t>(i)].LinNo(), i);
}

TEST(OrinCsvData, EmptyTextIsOneEmptyLine) {
  OrinCsvData csv("");
  ASSERT_EQ(csv.CsvLines().size(), 1u);
  EXPECT_EQ(csv.CsvLines()[0].GetLength(), 0);
  EXPECT_EQ(csv.CsvLines()[0].LinNo(), 0);
}

TEST(OrinCsvData, DebugStringListsEveryCellWithItsLineNumber) {
  EXPECT_EQ(OrinCsvLineData(3, "a,b").ToDebugString(), "Line:3 a,Line:3 b,");
  EXPECT_EQ(OrinCsvData("a,b\nc").ToDebugString(), "Line:0 a,Line:0 b,\nLine:1 c,\n");
}

TEST(OrinCsvLineData, StringAccessPastTheEndAndWithDefaults) {
  OrinCsvLineData line(0, "a,,c");
  EXPECT_EQ(line.ParseString(5), "");
  EXPECT_EQ(line.ParseString(5, "d"), "d");
  EXPECT_EQ(line.ParseString(1, "d"), "d");
  EXPECT_EQ(line.ParseString(2, "d"), "c");
  std::string out;
  EXPECT_FALSE(line.CheckParseString(1, "dflt", out));
  EXPECT_EQ(out, "dflt");
  EXPECT_FALSE(line.CheckParseString(9, "far", out));
  EXPECT_EQ(out, "far");
  EXPECT_TRUE(line.CheckParseString(0, "dflt", out));
  EXPECT_EQ(out, "a");
}

TEST(OrinCsvLineData, IntegerCells) {
  OrinCsvLineData line(0, "42, -7 ,+3,,x,2147483647,2147483648,-2147483648,1.5,+-1,0x10");
  EXPECT_EQ(line.ParseInt(0), 42);
  EXPECT_EQ(line.ParseInt(1), -7);
  EXPECT_EQ(line.ParseInt(2), 3);
  EXPECT_THROW(line.ParseInt(3), std::invalid_argument);
  EXPECT_THROW(line.ParseInt(4), std::invalid_argument);
  EXPECT_EQ(line.ParseInt(5), 2147483647);
  EXPECT_THROW(line.ParseInt(6), std::out_of_range);
  EXPECT_EQ(line.ParseInt(7), -2147483647 - 1);
  EXPECT_THROW(line.ParseInt(8), std::invalid_argument);
  EXPECT_THROW(line.ParseInt(9), std::invalid_argument);
  EXPECT_THROW(line.ParseInt(10), std::invalid_argument);
  EXPECT_EQ(line.ParseInt(99), 0);
}

TEST(OrinCsvLineData, FloatCellsReadEitherDecimalSeparator) {
  OrinCsvLineData line(0, "1.5,\"2,25\", -3e2 ,,abc,1e999,\"1,234.5\",7");
  EXPECT_FLOAT_EQ(line.ParseFloat(0), 1.5f);
  EXPECT_FLOAT_EQ(line.ParseFloat(1), 2.25f);
  EXPECT_FLOAT_EQ(line.ParseFloat(2), -300.0f);
  EXPECT_THROW(line.ParseFloat(3), std::invalid_argument);
  EXPECT_THROW(line.ParseFloat(4), std::invalid_argument);
  EXPECT_TRUE(std::isinf(line.ParseFloat(5)));
  EXPECT_FLOAT_EQ(line.ParseFloat(6), 1234.5f);
  EXPECT_FLOAT_EQ(line.ParseFloat(7), 7.0f);
  EXPECT_EQ(line.ParseFloat(20), 0.0f);
}

TEST(OrinCsvLineData, LengthCountsUtf16CodeUnits) {
  OrinCsvLineData line(0, "abc,あい,😀x,,\"\"\"\"");
  EXPECT_EQ(line.ParseLength(0), 3);
  EXPECT_EQ(line.ParseLength(1), 2);
  EXPECT_EQ(line.ParseLength(2), 3);
  EXPECT_EQ(line.ParseLength(3), 0);
  EXPECT_EQ(line.ParseLength(4), 1);
  EXPECT_EQ(line.ParseLength(5), 0);
}

}  // namespace
