/*
 * Holds a file's bytes and offers them as text through a view into them, which must not outlive
 * the asset.
 */
#include "engine/resources/TextAsset.h"

#include <utility>

namespace engine {

TextAsset::TextAsset(std::string name, std::vector<std::uint8_t> bytes)
    : name_(std::move(name)), bytes_(std::move(bytes)) {}

std::string_view TextAsset::text() const {
  std::string_view all(reinterpret_cast<const char*>(bytes_.data()), bytes_.size());
  constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
  // Only the view is shortened; bytes() still includes the mark.
  if (all.substr(0, byteOrderMark.size()) == byteOrderMark) all.remove_prefix(byteOrderMark.size());
  return all;
}

}  // namespace engine
