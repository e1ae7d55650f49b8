#pragma once

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// The cell pattern of the CSV format run literally by PCRE2: three alternatives that all
// capture the group x (duplicate names), no numbered groups (explicit capture), successive
// searches that move one character on after an empty match. Test and benchmark reference
// for the hand-written scanner.
class CsvPatternReference {
 public:
  static constexpr std::string_view kPattern =
      R"re((((?<x>(?=[,\r\n]+))|"(?<x>([^"]|"")+)"|(?<x>[^,\r\n]+)),?))re";

  // Without JIT: the interpreter, checking the UTF-8 of each line. With JIT: `jitFastPath`
  // calls the JIT code directly (pcre2_jit_match, no checks at all), otherwise through
  // pcre2_match, which checks the UTF-8 of each line once.
  explicit CsvPatternReference(bool useJit, bool jitFastPath = false) {
    int errorCode = 0;
    PCRE2_SIZE errorOffset = 0;
    code_ = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(kPattern.data()), kPattern.size(),
                          PCRE2_DUPNAMES | PCRE2_NO_AUTO_CAPTURE | PCRE2_UTF, &errorCode, &errorOffset, nullptr);
    if (!code_) throw std::runtime_error("pattern does not compile");
    if (useJit && pcre2_jit_compile(code_, PCRE2_JIT_COMPLETE) != 0) throw std::runtime_error("no JIT");
    jitFastPath_ = useJit && jitFastPath;
    matchData_ = pcre2_match_data_create_from_pattern(code_, nullptr);
  }
  ~CsvPatternReference() {
    pcre2_match_data_free(matchData_);
    pcre2_code_free(code_);
  }
  CsvPatternReference(const CsvPatternReference&) = delete;
  CsvPatternReference& operator=(const CsvPatternReference&) = delete;

  // The text of group x of every match, in order; views into `line`.
  std::vector<std::string_view> Cells(std::string_view line) const {
    std::vector<std::string_view> cells;
    ForEachCell(line, [&cells](std::string_view cell) { cells.push_back(cell); });
    return cells;
  }

  template <class Visit>
  void ForEachCell(std::string_view line, Visit&& visit) const {
    const auto subject = reinterpret_cast<PCRE2_SPTR>(line.data());
    PCRE2_SIZE offset = 0;
    std::uint32_t options = 0;  // the first match checks the UTF-8 of the line, later ones need not
    while (offset <= line.size()) {
      int found = jitFastPath_ ? pcre2_jit_match(code_, subject, line.size(), offset, options, matchData_, nullptr)
                       : pcre2_match(code_, subject, line.size(), offset, options, matchData_, nullptr);
      options = PCRE2_NO_UTF_CHECK;
      if (found == PCRE2_ERROR_NOMATCH) return;
      if (found < 0) throw std::runtime_error("match error " + std::to_string(found));
      const PCRE2_SIZE* vector = pcre2_get_ovector_pointer(matchData_);
      visit(GroupX(line, vector, static_cast<std::uint32_t>(found)));
      offset = vector[1] == vector[0] ? NextCharacter(line, vector[1]) : vector[1];
    }
  }

 private:
  // Groups 1 to 3 are the three x groups; exactly one of them is set in a match.
  static std::string_view GroupX(std::string_view line, const PCRE2_SIZE* vector, std::uint32_t pairs) {
    for (std::uint32_t group = 1; group < pairs; ++group) {
      if (vector[2 * group] != PCRE2_UNSET) {
        return line.substr(vector[2 * group], vector[2 * group + 1] - vector[2 * group]);
      }
    }
    throw std::runtime_error("match without group x");
  }

  static PCRE2_SIZE NextCharacter(std::string_view line, PCRE2_SIZE at) {
    PCRE2_SIZE next = at + 1;
    while (next < line.size() && (static_cast<unsigned char>(line[next]) & 0xC0) == 0x80) ++next;
    return next;
  }

  pcre2_code* code_ = nullptr;
  bool jitFastPath_ = false;
  pcre2_match_data* matchData_ = nullptr;
};
