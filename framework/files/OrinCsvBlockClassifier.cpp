/*
 * Turns 64-byte blocks of CSV text into bit masks of commas, carriage returns, line feeds and
 * quotes, and lists the cells as starts, lengths and line numbers. The two .inl kernels are
 * included once per instruction set, inside a namespace that has already declared its own helpers,
 * so the helpers must stay above the includes. The first supported kernel in a fixed order of
 * preference is picked on first use and kept, with its entry function, in two function-local
 * statics. The class's ListCells calls through that function, and UseKernel replaces both statics
 * together.
 */
#include "framework/files/OrinCsvBlockClassifier.h"

#include <cstdint>
#include <cstring>

#include "framework/files/OrinCsvScanner.h"

#if defined(__x86_64__) || defined(__i386__)
// Gates the three x86 kernels below and their cases in Supports and FunctionOf. It only says they
// are compiled in; whether the processor can run them is asked at run time.
#define ORIN_CSV_X86 1
#include <cpuid.h>
#include <immintrin.h>
#endif

#if defined(__wasm_simd128__)
// Unlike the x86 kernels, this one is settled at compile time, since Supports answers true for it
// without a check.
#define ORIN_CSV_WASM_SIMD 1
#include <wasm_simd128.h>
#endif

// Every kernel sits in a namespace of its own with internal linkage, so that nothing compiled
// for one instruction set can stand in for the code of another.
namespace {

namespace portable {

using Bytes = OrinCsvBlockClassifier::Bytes;

// Bit i of a mask stands for at[i], so for the text `a,"b"` commas has bit 1 and quotes has bits 2
// and 4. All 64 bytes must be readable, and the masks are built with |=, which relies on a new
// Bytes starting at zero.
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

// Each bit becomes the parity of itself and all lower bits, with the reach doubling every round
// (1, 2, 4 up to 32). Quotes at bits 3 and 6 give ones at 3, 4 and 5: the opening quote counts as
// inside, the closing one as outside.
std::uint64_t PrefixXor(std::uint64_t bits) {
  for (unsigned shift = 1; shift < 64; shift *= 2) bits ^= bits << shift;
  return bits;
}

// __builtin_ctzll is undefined for 0, so the empty mask is answered separately with 64, the same
// result the tzcnt instruction gives in the avx2 kernel.
std::uint64_t TrailingZeros(std::uint64_t bits) { return bits ? static_cast<std::uint64_t>(__builtin_ctzll(bits)) : 64u; }
std::uint64_t PopCount(std::uint64_t bits) { return static_cast<std::uint64_t>(__builtin_popcountll(bits)); }

// No instructions to compact bits: the quoting of blocks with stray quotes is walked.
struct BitCompaction {
  // There is no Fast, Compact or Expand here, so shared kernel code may name them only where a
  // compile-time test of this constant discards the use.
  static constexpr bool kAvailable = false;
};

#include "framework/files/OrinCsvBlockKernel.inl"
#include "framework/files/OrinCsvCellListKernel.inl"

std::size_t ListCells(State& state, CellList& cells) { return ListCellsWith<ListBlockCellsOneByOne>(state, cells); }

}  // namespace portable

#if defined(ORIN_CSV_X86)

namespace sse2 {

using Bytes = OrinCsvBlockClassifier::Bytes;

// The result has one bit per byte in bits 0 to 15. It is widened to 64 bits here because the
// caller shifts it by up to 48, which would push bits out of a 32-bit value.
inline std::uint64_t Matches16(__m128i bytes, char c) {
  return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(c))));
}

// Four unaligned loads cover the block, so `at` needs no alignment. The chunk at offset 32 fills
// bits 32 to 47, which keeps bit i matched to at[i] as in the portable version.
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

// Carry-less multiplication and popcnt are extensions separate from SSE2, so this kernel gains
// only in byte matching and borrows the rest.
std::uint64_t PrefixXor(std::uint64_t bits) { return portable::PrefixXor(bits); }
std::uint64_t TrailingZeros(std::uint64_t bits) { return portable::TrailingZeros(bits); }
std::uint64_t PopCount(std::uint64_t bits) { return portable::PopCount(bits); }

using portable::BitCompaction;

#include "framework/files/OrinCsvBlockKernel.inl"
#include "framework/files/OrinCsvCellListKernel.inl"

std::size_t ListCells(State& state, CellList& cells) { return ListCellsWith<ListBlockCellsOneByOne>(state, cells); }

}  // namespace sse2

#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx2,pclmul,bmi,bmi2,lzcnt,popcnt"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx2,pclmul,bmi,bmi2,lzcnt,popcnt")
#endif

namespace avx2 {

using Bytes = OrinCsvBlockClassifier::Bytes;

// The casts to 32 bits unsigned matter: movemask returns an int that is negative when byte 31
// matches, and widening it directly would set all the upper 32 bits of the result.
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
  // The selector 0 multiplies the low halves of both operands. Only the low 64 bits of the product
  // are the prefix parities; the upper half is dropped by the conversion below.
  const __m128i product = _mm_clmulepi64_si128(_mm_set_epi64x(0, static_cast<long long>(bits)), _mm_set1_epi8(-1), 0);
  return static_cast<std::uint64_t>(_mm_cvtsi128_si64(product));
}

// tzcnt is defined for 0 and returns 64, so no branch is needed to agree with the portable
// version.
inline std::uint64_t TrailingZeros(std::uint64_t bits) { return _tzcnt_u64(bits); }
inline std::uint64_t PopCount(std::uint64_t bits) { return static_cast<std::uint64_t>(_mm_popcnt_u64(bits)); }

// Compact (the bits of `bits` at the set bits of `mask`, packed from bit 0) and its inverse
// Expand, one instruction each.
struct BitCompaction {
  static constexpr bool kAvailable = true;

  // Both take 3 cycles on Intel since Haswell and AMD since Zen 3, but are microcoded on
  // the AMD (and Hygon) processors before, at up to hundreds of cycles: slower there than
  // the walk they replace.
  static bool Fast() {
    // Worked out once, at the first call. The family has to be computed before the second cpuid
    // call, which overwrites eax.
    static const bool fast = [] {
      unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
      if (__get_cpuid(1, &eax, &ebx, &ecx, &edx) == 0) return false;
      // The extended family in bits 20 to 27 counts only when the base family is 0xf: Zen 3
      // reports 0xf + 0xa = 0x19 and passes the test below, Zen 2 reports 0xf + 0x8 = 0x17 and
      // does not.
      const unsigned family = ((eax >> 8) & 0xf) + (((eax >> 8) & 0xf) == 0xf ? (eax >> 20) & 0xff : 0);
      __get_cpuid(0, &eax, &ebx, &ecx, &edx);
      // Leaf 0 returns the first four letters of the vendor name in ebx, lowest byte first, so
      // 0x41 ('A') is the last byte of the constant.
      constexpr unsigned kAuth = 0x68747541, kHygo = 0x6f677948;  // "AuthenticAMD", "HygonGenuine"
      return (ebx != kAuth && ebx != kHygo) || family >= 0x19;
    }();
    return fast;
  }
  // With bits 1010 and mask 1100, Compact takes bits 2 and 3 and gives 10; Expand of 10 with the
  // same mask gives 1000. Bits outside the mask are lost, so the round trip restores only those
  // under it.
  static std::uint64_t Compact(std::uint64_t bits, std::uint64_t mask) { return _pext_u64(bits, mask); }
  static std::uint64_t Expand(std::uint64_t bits, std::uint64_t mask) { return _pdep_u64(bits, mask); }
};

#include "framework/files/OrinCsvBlockKernel.inl"
#include "framework/files/OrinCsvCellListKernel.inl"

std::size_t ListCells(State& state, CellList& cells) { return ListCellsWith<ListBlockCellsOneByOne>(state, cells); }

}  // namespace avx2

#if defined(__clang__)
#pragma clang attribute pop
#pragma clang attribute push(__attribute__((target("avx512f,avx512bw,avx512vl,avx512vbmi,avx512vbmi2,avx512vpopcntdq,avx2,pclmul,bmi,bmi2,lzcnt,popcnt"))), apply_to = function)
#else
#pragma GCC pop_options
#pragma GCC push_options
#pragma GCC target("avx512f,avx512bw,avx512vl,avx512vbmi,avx512vbmi2,avx512vpopcntdq,avx2,pclmul,bmi,bmi2,lzcnt,popcnt")
// GCC 12's AVX-512 intrinsics fill their unused operand with a self-initialised vector, which
// its own optimiser then reports as maybe uninitialised.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

namespace avx512 {

using Bytes = OrinCsvBlockClassifier::Bytes;

// The comparisons yield 64-bit masks directly, so there are no halves to join.
inline Bytes BytesOf64(const char* at) {
  const __m512i bytes64 = _mm512_loadu_si512(at);
  Bytes bytes;
  bytes.commas = _mm512_cmpeq_epi8_mask(bytes64, _mm512_set1_epi8(','));
  bytes.breaks = _mm512_cmpeq_epi8_mask(bytes64, _mm512_set1_epi8('\r'));
  bytes.lineFeeds = _mm512_cmpeq_epi8_mask(bytes64, _mm512_set1_epi8('\n'));
  bytes.quotes = _mm512_cmpeq_epi8_mask(bytes64, _mm512_set1_epi8('"'));
  return bytes;
}

using avx2::BitCompaction;
using avx2::PopCount;
using avx2::PrefixXor;
using avx2::TrailingZeros;

#include "framework/files/OrinCsvBlockKernel.inl"
#include "framework/files/OrinCsvCellListKernel.inl"

// The cells of a block eight to a vector, sixteen at a time: the positions of the cell starts
// are compressed out of the byte numbers 0 to 63, each lane takes one, and works out what
// ListBlockCellsOneByOne does for it (a shift by 64 or more gives nothing in a lane).
inline std::size_t ListBlockCellsInLanes(const State& state, const Block& block, std::uint64_t nextBounds, std::size_t offset,
                                         std::size_t line, CellList& cells, std::size_t first) {
  // The set intrinsic takes the highest element first, so byte i holds the number i.
  const __m512i byteNumbers = _mm512_set_epi8(63, 62, 61, 60, 59, 58, 57, 56, 55, 54, 53, 52, 51, 50, 49, 48, 47, 46, 45, 44,
                                              43, 42, 41, 40, 39, 38, 37, 36, 35, 34, 33, 32, 31, 30, 29, 28, 27, 26, 25, 24,
                                              23, 22, 21, 20, 19, 18, 17, 16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0);
  // Keeps the looked-up position in the lowest byte of each lane and zeroes the other seven.
  // Without it those bytes, whose pick index is 0, would each be filled with positions[0] and
  // spoil the 64-bit value.
  constexpr __mmask64 kLowByteOfEachLane = 0x0101010101010101ull;
  // At least one start is required: the loop body runs before its test, and `first + count - 1`
  // must name a cell of this block.
  const std::size_t count = PopCount(block.starts);
  // Starts at bits 0, 5 and 9 give the bytes 0, 5, 9 and then zeros.
  const __m512i positions = _mm512_maskz_compress_epi8(block.starts, byteNumbers);
  const __m512i bounds = _mm512_set1_epi64(static_cast<long long>(block.bounds));
  const __m512i nextBlockBounds = _mm512_set1_epi64(static_cast<long long>(nextBounds));
  const __m512i lineFeeds = _mm512_set1_epi64(static_cast<long long>(block.lineFeeds));
  const __m512i offsets = _mm512_set1_epi64(static_cast<long long>(offset));
  const __m512i lines = _mm512_set1_epi64(static_cast<long long>(line));
  const __m512i allOnes = _mm512_set1_epi64(-1);
  const __m512i sixtyFour = _mm512_set1_epi64(64);
  const __m512i eight = _mm512_set1_epi64(8);
  __m512i picks = _mm512_set_epi64(7, 6, 5, 4, 3, 2, 1, 0);  // lane i takes position picks[i]
  std::size_t written = first;
  // Each round stores sixteen entries whatever is left, so the arrays need room for `count`
  // rounded up to a multiple of 16: 17 cells write 32 entries. The surplus holds no cells, and the
  // returned count leaves it out.
  do {
    for (int half = 0; half < 2; ++half, written += 8) {
      const __m512i at = _mm512_maskz_permutexvar_epi8(kLowByteOfEachLane, picks, positions);
      picks = _mm512_add_epi64(picks, eight);
      // The 64 bounds bits from the cell's start onwards, running on into the next block. For a
      // start at 62, no bound at 62 or 63 and the next one at bit 3 of the following block, the
      // lowest one lands at bit 5, so the length is 5.
      const __m512i following = _mm512_or_si512(_mm512_srlv_epi64(bounds, at),
                                                _mm512_sllv_epi64(nextBlockBounds, _mm512_sub_epi64(sixtyFour, at)));
      // The zeros below the lowest one: the ones of ~x & (x - 1), 64 when x is 0.
      const __m512i length = _mm512_popcnt_epi64(_mm512_andnot_si512(following, _mm512_add_epi64(following, allOnes)));
      // Keeps the line feeds at positions below the start, because the shifted ones cover `at` and
      // above. With line feeds at 4 and 20, a cell at 20 gets line + 1 and a cell at 21 gets line
      // + 2.
      const __m512i lineFeedsBefore = _mm512_andnot_si512(_mm512_sllv_epi64(allOnes, at), lineFeeds);
      _mm512_storeu_si512(cells.start + written, _mm512_add_epi64(offsets, at));
      _mm512_storeu_si512(cells.length + written, length);
      _mm512_storeu_si512(cells.line + written, _mm512_add_epi64(lines, _mm512_popcnt_epi64(lineFeedsBefore)));
    }
  } while (written < first + count);
  // A length of 64 above only means that no bound was seen in 64 bytes. The last cell has the
  // fewest of this block's bits ahead of it, and it alone is passed on, after the loop has stored
  // its entry.
  SettleLongCell(state, block, nextBounds, offset, first + count - 1, cells);
  return count;
}

std::size_t ListCells(State& state, CellList& cells) { return ListCellsWith<ListBlockCellsInLanes>(state, cells); }

}  // namespace avx512

#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC diagnostic pop
#pragma GCC pop_options
#endif

#endif  // ORIN_CSV_X86

#if defined(ORIN_CSV_WASM_SIMD)

// The browser build's kernel: only the byte matching has vector instructions in wasm128
// (compare and bit mask, sixteen bytes at a time); there is no carry-less multiply and no
// bit compaction, so the rest is the portable code.
namespace wasm128 {

using Bytes = OrinCsvBlockClassifier::Bytes;

// Widened to 64 bits for the same reason as in the sse2 kernel: the caller shifts by up to 48.
inline std::uint64_t Matches16(v128_t bytes, char c) {
  return wasm_i8x16_bitmask(wasm_i8x16_eq(bytes, wasm_i8x16_splat(c)));
}

Bytes BytesOf64(const char* at) {
  Bytes bytes;
  for (unsigned offset = 0; offset < 64; offset += 16) {
    const v128_t chunk = wasm_v128_load(at + offset);
    bytes.commas |= Matches16(chunk, ',') << offset;
    bytes.breaks |= Matches16(chunk, '\r') << offset;
    bytes.lineFeeds |= Matches16(chunk, '\n') << offset;
    bytes.quotes |= Matches16(chunk, '"') << offset;
  }
  return bytes;
}

using portable::BitCompaction;
using portable::PopCount;
using portable::PrefixXor;
using portable::TrailingZeros;

#include "framework/files/OrinCsvBlockKernel.inl"
#include "framework/files/OrinCsvCellListKernel.inl"

std::size_t ListCells(State& state, CellList& cells) { return ListCellsWith<ListBlockCellsOneByOne>(state, cells); }

}  // namespace wasm128

#endif  // ORIN_CSV_WASM_SIMD

using ListFunction = std::size_t (*)(OrinCsvBlockClassifier::State&, OrinCsvBlockClassifier::CellList&);

// A kernel that was not compiled in falls to the default and counts as unsupported, so callers can
// go through all the enumerators without preprocessor tests of their own.
bool Supports(OrinCsvBlockClassifier::Kernel kernel) {
  switch (kernel) {
    case OrinCsvBlockClassifier::Kernel::kPortable: return true;
#if defined(ORIN_CSV_X86)
    case OrinCsvBlockClassifier::Kernel::kSse2: return __builtin_cpu_supports("sse2");
    case OrinCsvBlockClassifier::Kernel::kAvx2:
      return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("pclmul") && __builtin_cpu_supports("bmi") &&
             __builtin_cpu_supports("bmi2") && __builtin_cpu_supports("popcnt");
    case OrinCsvBlockClassifier::Kernel::kAvx512:
      // The avx2 features are required too, because the avx512 kernel borrows PrefixXor,
      // TrailingZeros, PopCount and BitCompaction from that namespace.
      return Supports(OrinCsvBlockClassifier::Kernel::kAvx2) && __builtin_cpu_supports("avx512f") &&
             __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512vl") &&
             __builtin_cpu_supports("avx512vbmi") && __builtin_cpu_supports("avx512vbmi2") &&
             __builtin_cpu_supports("avx512vpopcntdq");
#endif
#if defined(ORIN_CSV_WASM_SIMD)
    // A module built with wasm128 only loads where the engine has it.
    case OrinCsvBlockClassifier::Kernel::kWasmSimd128: return true;
#endif
    default: return false;
  }
}

// Kernels that are not compiled in map to the portable function, so the result is never null. It
// does not check the processor; the kernel must have passed Supports first.
ListFunction FunctionOf(OrinCsvBlockClassifier::Kernel kernel) {
  switch (kernel) {
#if defined(ORIN_CSV_X86)
    case OrinCsvBlockClassifier::Kernel::kSse2: return sse2::ListCells;
    case OrinCsvBlockClassifier::Kernel::kAvx2: return avx2::ListCells;
    case OrinCsvBlockClassifier::Kernel::kAvx512: return avx512::ListCells;
#endif
#if defined(ORIN_CSV_WASM_SIMD)
    case OrinCsvBlockClassifier::Kernel::kWasmSimd128: return wasm128::ListCells;
#endif
    default: return portable::ListCells;
  }
}

// The order of the list is the preference: a processor with AVX2 but without the AVX-512
// extensions gets kAvx2.
OrinCsvBlockClassifier::Kernel BestKernel() {
  for (auto kernel : {OrinCsvBlockClassifier::Kernel::kAvx512, OrinCsvBlockClassifier::Kernel::kAvx2,
                      OrinCsvBlockClassifier::Kernel::kSse2, OrinCsvBlockClassifier::Kernel::kWasmSimd128}) {
    if (Supports(kernel)) return kernel;
  }
  return OrinCsvBlockClassifier::Kernel::kPortable;
}

// Returned by reference so that UseKernel can overwrite it. The first call runs the detection, and
// the language makes that initialisation happen once even with several threads.
OrinCsvBlockClassifier::Kernel& ChosenKernel() {
  static OrinCsvBlockClassifier::Kernel chosen = BestKernel();
  return chosen;
}

// Starts from ChosenKernel, so the two agree from the first use. Later changes have to set both,
// or ActiveKernel would name a kernel other than the one running.
ListFunction& ChosenFunction() {
  static ListFunction chosen = FunctionOf(ChosenKernel());
  return chosen;
}

}  // namespace

// The size is stored next to the pointer because a string_view need not end in a null character.
OrinCsvBlockClassifier::OrinCsvBlockClassifier(std::string_view text, bool splitLines) {
  state.text = text.data();
  state.size = text.size();
  state.splitLines = splitLines;
}

// The function is looked up on every call, so a change by UseKernel also affects classifiers that
// already exist, from their next call on.
std::size_t OrinCsvBlockClassifier::ListCells(CellList& cells) { return ChosenFunction()(state, cells); }

OrinCsvBlockClassifier::Kernel OrinCsvBlockClassifier::ActiveKernel() { return ChosenKernel(); }

// The portable kernel is supported everywhere and comes first, so the list is never empty.
std::vector<OrinCsvBlockClassifier::Kernel> OrinCsvBlockClassifier::SupportedKernels() {
  std::vector<Kernel> kernels;
  for (Kernel kernel : {Kernel::kPortable, Kernel::kSse2, Kernel::kAvx2, Kernel::kAvx512, Kernel::kWasmSimd128}) {
    if (Supports(kernel)) kernels.push_back(kernel);
  }
  return kernels;
}

// An unsupported kernel is refused before anything is changed, leaving the previous choice active.
// The two assignments are not synchronised, so switch only while no other thread is listing cells.
bool OrinCsvBlockClassifier::UseKernel(Kernel kernel) {
  if (!Supports(kernel)) return false;
  ChosenKernel() = kernel;
  ChosenFunction() = FunctionOf(kernel);
  return true;
}

const char* OrinCsvBlockClassifier::KernelName(Kernel kernel) {
  switch (kernel) {
    case Kernel::kAvx512: return "avx512";
    case Kernel::kAvx2: return "avx2";
    case Kernel::kSse2: return "sse2";
    case Kernel::kWasmSimd128: return "wasm128";
    default: return "portable";
  }
}
