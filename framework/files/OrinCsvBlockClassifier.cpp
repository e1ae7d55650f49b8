#include "framework/files/OrinCsvBlockClassifier.h"

#include <cstdint>
#include <cstring>

#include "framework/files/OrinCsvScanner.h"

#if defined(__x86_64__) || defined(__i386__)
#define ORIN_CSV_X86 1
#include <immintrin.h>
#endif

// Every kernel sits in a namespace of its own with internal linkage, so that nothing compiled
// for one instruction set can stand in for the code of another.
namespace {

namespace portable {

using Bytes = OrinCsvBlockClassifier::Bytes;

Bytes BytesOf64(const char* at) {
  Bytes bytes;
  for (unsigned i = 0; i < 64; ++i) {
    const std::uint64_t bit = std::uint64_t{1} << i;
    switch (at[i]) {
      case ',': bytes.commas |= bit; break;
      case '\r': bytes.breaks |= bit; break;
      case '\n': bytes.lineFeeds |= bit; break;
      case '"': bytes.quotes |= bit; break;
      default: break;
    }
  }
  return bytes;
}

std::uint64_t PrefixXor(std::uint64_t bits) {
  for (unsigned shift = 1; shift < 64; shift *= 2) bits ^= bits << shift;
  return bits;
}

unsigned TrailingZeros(std::uint64_t bits) { return bits ? static_cast<unsigned>(__builtin_ctzll(bits)) : 64u; }
unsigned PopCount(std::uint64_t bits) { return static_cast<unsigned>(__builtin_popcountll(bits)); }

#include "framework/files/OrinCsvBlockKernel.inl"
#include "framework/files/OrinCsvCellListKernel.inl"

}  // namespace portable

#if defined(ORIN_CSV_X86)

namespace sse2 {

using Bytes = OrinCsvBlockClassifier::Bytes;

inline std::uint64_t Matches16(__m128i bytes, char c) {
  return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(c))));
}

Bytes BytesOf64(const char* at) {
  Bytes bytes;
  for (unsigned offset = 0; offset < 64; offset += 16) {
    const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + offset));
    bytes.commas |= Matches16(chunk, ',') << offset;
    bytes.breaks |= Matches16(chunk, '\r') << offset;
    bytes.lineFeeds |= Matches16(chunk, '\n') << offset;
    bytes.quotes |= Matches16(chunk, '"') << offset;
  }
  return bytes;
}

std::uint64_t PrefixXor(std::uint64_t bits) { return portable::PrefixXor(bits); }
unsigned TrailingZeros(std::uint64_t bits) { return portable::TrailingZeros(bits); }
unsigned PopCount(std::uint64_t bits) { return portable::PopCount(bits); }

#include "framework/files/OrinCsvBlockKernel.inl"
#include "framework/files/OrinCsvCellListKernel.inl"

}  // namespace sse2

#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx2,pclmul,bmi,bmi2,lzcnt,popcnt"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx2,pclmul,bmi,bmi2,lzcnt,popcnt")
#endif

namespace avx2 {

using Bytes = OrinCsvBlockClassifier::Bytes;

inline std::uint64_t Matches64(__m256i low, __m256i high, char c) {
  const __m256i wanted = _mm256_set1_epi8(c);
  const auto lowBits = static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(low, wanted)));
  const auto highBits = static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(high, wanted)));
  return lowBits | std::uint64_t{highBits} << 32;
}

inline Bytes BytesOf64(const char* at) {
  const __m256i low = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
  const __m256i high = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at + 32));
  Bytes bytes;
  bytes.commas = Matches64(low, high, ',');
  bytes.breaks = Matches64(low, high, '\r');
  bytes.lineFeeds = Matches64(low, high, '\n');
  bytes.quotes = Matches64(low, high, '"');
  return bytes;
}

// The carry-less product with all ones: bit i is the parity of bits 0 to i.
inline std::uint64_t PrefixXor(std::uint64_t bits) {
  const __m128i product = _mm_clmulepi64_si128(_mm_set_epi64x(0, static_cast<long long>(bits)), _mm_set1_epi8(-1), 0);
  return static_cast<std::uint64_t>(_mm_cvtsi128_si64(product));
}

inline unsigned TrailingZeros(std::uint64_t bits) { return static_cast<unsigned>(_tzcnt_u64(bits)); }
inline unsigned PopCount(std::uint64_t bits) { return static_cast<unsigned>(_mm_popcnt_u64(bits)); }

#include "framework/files/OrinCsvBlockKernel.inl"
#include "framework/files/OrinCsvCellListKernel.inl"

}  // namespace avx2

#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif

#endif  // ORIN_CSV_X86

using ListFunction = std::size_t (*)(OrinCsvBlockClassifier::State&, OrinCsvBlockClassifier::Cell*);

bool Supports(OrinCsvBlockClassifier::Kernel kernel) {
  switch (kernel) {
    case OrinCsvBlockClassifier::Kernel::kPortable: return true;
#if defined(ORIN_CSV_X86)
    case OrinCsvBlockClassifier::Kernel::kSse2: return __builtin_cpu_supports("sse2");
    case OrinCsvBlockClassifier::Kernel::kAvx2:
      return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("pclmul") && __builtin_cpu_supports("bmi") &&
             __builtin_cpu_supports("bmi2") && __builtin_cpu_supports("popcnt");
#endif
    default: return false;
  }
}

ListFunction FunctionOf(OrinCsvBlockClassifier::Kernel kernel) {
  switch (kernel) {
#if defined(ORIN_CSV_X86)
    case OrinCsvBlockClassifier::Kernel::kSse2: return sse2::ListCells;
    case OrinCsvBlockClassifier::Kernel::kAvx2: return avx2::ListCells;
#endif
    default: return portable::ListCells;
  }
}

OrinCsvBlockClassifier::Kernel BestKernel() {
  for (auto kernel : {OrinCsvBlockClassifier::Kernel::kAvx2, OrinCsvBlockClassifier::Kernel::kSse2}) {
    if (Supports(kernel)) return kernel;
  }
  return OrinCsvBlockClassifier::Kernel::kPortable;
}

OrinCsvBlockClassifier::Kernel& ChosenKernel() {
  static OrinCsvBlockClassifier::Kernel chosen = BestKernel();
  return chosen;
}

ListFunction& ChosenFunction() {
  static ListFunction chosen = FunctionOf(ChosenKernel());
  return chosen;
}

}  // namespace

OrinCsvBlockClassifier::OrinCsvBlockClassifier(std::string_view text, bool splitLines) {
  state.text = text.data();
  state.size = text.size();
  state.splitLines = splitLines;
}

std::size_t OrinCsvBlockClassifier::ListCells(Cell* cells) { return ChosenFunction()(state, cells); }

OrinCsvBlockClassifier::Kernel OrinCsvBlockClassifier::ActiveKernel() { return ChosenKernel(); }

std::vector<OrinCsvBlockClassifier::Kernel> OrinCsvBlockClassifier::SupportedKernels() {
  std::vector<Kernel> kernels;
  for (Kernel kernel : {Kernel::kPortable, Kernel::kSse2, Kernel::kAvx2}) {
    if (Supports(kernel)) kernels.push_back(kernel);
  }
  return kernels;
}

bool OrinCsvBlockClassifier::UseKernel(Kernel kernel) {
  if (!Supports(kernel)) return false;
  ChosenKernel() = kernel;
  ChosenFunction() = FunctionOf(kernel);
  return true;
}

const char* OrinCsvBlockClassifier::KernelName(Kernel kernel) {
  switch (kernel) {
    case Kernel::kAvx2: return "avx2";
    case Kernel::kSse2: return "sse2";
    default: return "portable";
  }
}
