// The browser build's CSV kernels against each other: every kernel the build has gives the
// portable kernel's cells (line, place, length) on random texts and on the adversarial ones
// of the native kernel tests (texts of every length across the 16- and 64-byte blocks, quote
// runs open at line ends and at the text's end, one token at every offset, every short mix of
// quotes). The portable kernel itself is checked against the pattern engine natively.
// Runs under node: node csv-kernel-agreement.js; exits 1 on the first disagreements.
#include <cstdio>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "framework/files/OrinCsvBlockClassifier.h"
#include "framework/files/OrinCsvScanner.h"
#include "tests/framework/files/CsvLineGenerator.h"

namespace {

using Kernel = OrinCsvBlockClassifier::Kernel;

// The start is an offset into the scanned text, not a pointer. Empty cells are compared by start
// as well, so two kernels must agree on where an empty cell lies.
struct Cell {
  std::size_t line;
  std::size_t start;
  std::size_t length;
  bool operator==(const Cell&) const = default;
};

struct Scan {
  std::vector<Cell> cells;
  std::size_t lines = 0;
  bool operator==(const Scan&) const = default;
};

// Selects the kernel through a static call and leaves it selected afterwards, so each scan has to
// set its own kernel before it reads the text.
Scan ScanWith(Kernel kernel, std::string_view text, bool splitLines) {
  OrinCsvBlockClassifier::UseKernel(kernel);
  Scan scan;
  auto keep = [&](std::size_t line, std::string_view cell) {
    // The pointer difference is meaningful because the scanner's cells are views into the text
    // itself; a cell copied elsewhere would have no offset here.
    scan.cells.push_back({line, static_cast<std::size_t>(cell.data() - text.data()), cell.size()});
  };
  if (splitLines) {
    scan.lines = OrinCsvScanner::ForEachLineCell(text, keep);
  } else {
    OrinCsvScanner::ForEachCell(text, [&](std::string_view cell) { keep(0, cell); });
  }
  return scan;
}

std::string Printable(std::string_view text) {
  std::string shown;
  for (char c : text.substr(0, 160)) {
    if (c == '\n') shown += "\\n";
    else if (c == '\r') shown += "\\r";
    else shown += c;
  }
  return shown + (text.size() > 160 ? "..." : "");
}

class Agreement {
 public:
  explicit Agreement(Kernel kernel) : kernel_(kernel) {}

  void Check(const std::string& text) {
    ++texts_;
    // Both ways of scanning are tried on one text, so a single text can add two disagreements.
    for (bool splitLines : {true, false}) {
      if (ScanWith(kernel_, text, splitLines) == ScanWith(Kernel::kPortable, text, splitLines)) continue;
      // Counting goes on after the fifth report, so the totals and the exit code still cover
      // mismatches that are not printed.
      if (++disagreements_ <= 5) {
        std::printf("FAIL %s differs from portable (%s) on %zu bytes: %s\n", OrinCsvBlockClassifier::KernelName(kernel_),
                    splitLines ? "lines" : "one line", text.size(), Printable(text).c_str());
      }
    }
  }
  int disagreements() const { return disagreements_; }
  int texts() const { return texts_; }

 private:
  Kernel kernel_;
  int disagreements_ = 0;
  int texts_ = 0;
};

void RandomTexts(Agreement& agreement) {
  // A fixed seed starts the generator in the same state on each run, so a reported text can be met
  // again.
  CsvLineGenerator generator(20261224);
  agreement.Check(generator.Text(20000));
  agreement.Check(generator.Text(5000, true));
  std::string longLines;
  // Every third line, starting with the first, is followed by an empty one, which puts 1000 empty
  // lines among the 3000.
  for (int i = 0; i < 3000; ++i) longLines += generator.Line(160) + (i % 3 == 0 ? "\n\n" : "\n");
  agreement.Check(longLines);
  for (int i = 0; i < 2000; ++i) agreement.Check(generator.Line(48));
  agreement.Check("no line feed at the end,\"open");
}

void EveryLengthAcrossBlocks(Agreement& agreement) {
  std::mt19937 random(20261225);
  const std::vector<std::string_view> alphabets = {"\"", "\"a", "\",", "\"\r\n", "\"\n", "\",\r\na", "\"\"a,\n",
                                                   "\x80\xff\"\x01,"};
  // Lengths up to 200 cross the 64-byte borders at 64, 128 and 192 and leave tails of every size
  // behind them.
  for (std::size_t length = 0; length <= 200; ++length) {
    agreement.Check(std::string(length, '"'));
    agreement.Check(std::string(length, '\n'));
    agreement.Check(std::string(length, ','));
    std::string crlf;
    // Even places take the carriage return, so an odd length ends on one without its line feed:
    // length 3 gives CR LF CR.
    for (std::size_t i = 0; i < length; ++i) crlf += i % 2 ? '\n' : '\r';
    agreement.Check(crlf);
    // An alphabet is a set of single characters to draw from, not a token. A repeated character is
    // drawn more often: the quote fills two of the five places in the seventh alphabet.
    for (std::string_view alphabet : alphabets) {
      // Both ends of the distribution are included, hence the minus one; an empty alphabet would
      // wrap it round to a huge bound.
      std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
      for (int sample = 0; sample < 12; ++sample) {
        std::string text;
        for (std::size_t i = 0; i < length; ++i) text += alphabet[pick(random)];
        agreement.Check(text);
        // Ends the same random text on a line feed, whatever state the quotes are in by then. The
        // guard is needed because back() on an empty string is undefined.
        if (length > 0) text.back() = '\n';
        agreement.Check(text);
      }
    }
  }
  for (const char* token : {"\"\"", "\r\n", "\"a\"\"", "\"\"\"", ",\"", "\"\n", "\"ab\",", "\"\"\"\"\n", ",\r\n\""}) {
    for (std::size_t at = 0; at <= 200; ++at) {
      std::string text(210, 'a');
      // Replacing zero characters inserts the token. At offset 63 a two-byte token has one byte on
      // each side of a 64-byte border.
      text.replace(at, 0, token);
      agreement.Check(text);
      // Here the token follows an opening quote and a run of plain bytes, so it starts at offset
      // at + 1 while a quoted cell is open.
      std::string quoted(1, '"');
      quoted.append(at, 'b');
      agreement.Check(quoted + token + "\",x");
    }
  }
}

void EveryShortMixOfQuotes(Agreement& agreement) {
  CsvLineGenerator::ForEachShortMixOfQuotes([&](const std::string& text) { agreement.Check(text); });
}

}  // namespace

int main() {
  int failed = 0;
  for (Kernel kernel : OrinCsvBlockClassifier::SupportedKernels()) {
    if (kernel == Kernel::kPortable) continue;
    Agreement agreement(kernel);
    RandomTexts(agreement);
    EveryLengthAcrossBlocks(agreement);
    EveryShortMixOfQuotes(agreement);
    std::printf("%s %s: %d texts, %d disagreements with the portable kernel\n", agreement.disagreements() ? "FAIL" : "ok  ",
                OrinCsvBlockClassifier::KernelName(kernel), agreement.texts(), agreement.disagreements());
    failed += agreement.disagreements();
  }
  // With the portable kernel alone the loop compares nothing and failed stays 0, so without this
  // test the run would pass.
  if (OrinCsvBlockClassifier::SupportedKernels().size() < 2) {
    std::printf("FAIL this build has no kernel beside the portable one\n");
    return 1;
  }
  return failed == 0 ? 0 : 1;
}
