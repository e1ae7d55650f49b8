#include "engine/ui/LineBreakRules.h"

#include <string_view>

namespace engine {
namespace {

// Closing brackets and quotes, sentence and phrase marks, iteration marks, the long-vowel
// mark and the small kana, full-width and ASCII alike.
constexpr std::u32string_view kNoLineStart =
    U"、。，．・：；？！゛゜ヽヾゝゞ々ー〜‐…‥）〕］｝〉》」』】〙〗’”»"
    U"ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶㇰㇱㇲㇳㇴㇵㇶㇷㇸㇹㇺㇻㇼㇽㇾㇿ"
    U"｡｣､･ｧｨｩｪｫｬｭｮｯｰ)]},.?!:;%";
// Opening brackets and quotes.
constexpr std::u32string_view kNoLineEnd = U"（〔［｛〈《「『【〘〖‘“«｢([{";

}  // namespace

bool LineBreakRules::IsWide(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) ||
         (c >= 0x20000 && c <= 0x3FFFF);
}

bool LineBreakRules::MayNotStartLine(char32_t c) { return kNoLineStart.find(c) != std::u32string_view::npos; }

bool LineBreakRules::MayNotEndLine(char32_t c) { return kNoLineEnd.find(c) != std::u32string_view::npos; }

bool LineBreakRules::BreakAllowedBetween(char32_t before, char32_t after) {
  if (IsBlank(after) || before == U'\n' || after == U'\n') return false;
  if (MayNotStartLine(after) || MayNotEndLine(before)) return false;
  return IsBlank(before) || IsWide(before) || IsWide(after);
}

}  // namespace engine
