/*
 * Derives the identifier and the display name of a dice set from its entries and keeps the set in
 * the settings. Writing packs the entries into a binary record, stores it as Base64 text and then
 * sets a marker; loading looks at that marker to choose between the record and the older form with
 * one key per field. Entries of both forms pass the same range check, and a list that is too long
 * is cut after reading. Loading or writing by identifier reports a failure instead of throwing it,
 * so a caller of Load cannot tell a failed read from an empty set.
 */
#include "catalog/DiceResourceDataSet.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <exception>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <vector>

#include "engine/core/Console.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Localization.h"
#include "engine/ui/Utf8.h"
#include "persistence/Base64.h"
#include "persistence/FormatError.h"
#include "persistence/LittleEndianReader.h"
#include "persistence/LittleEndianWriter.h"
#include "persistence/OrinSave.h"
#include "shell/Debug.h"

namespace {

using TYPE = DiceResourceData::TYPE;
using FONT_TYPE = DiceResourceData::FONT_TYPE;

// Four 32-bit integers an entry. Read divides by this to check the announced count, so it has to
// change together with what Write puts out.
constexpr std::size_t kEntryBytes = 16;
constexpr std::size_t kSimpleNameLimit = 6;
constexpr std::size_t kSimpleNameKeep = 4;
// The word after the count of percentile tens dice, from the localization tables; without
// them (a test, a tool) the English one.
constexpr const char* kPercentNameKey = "SET_NAME_PERCENT";
constexpr const char* kPercentNameEnglish = "DPercent";

std::string KeyText(OrinSave::KEY_INT key) { return std::string(OrinSave::KeyName(key)); }

// A record that cannot be read or written is news for the user in every build, not only a
// debug line: the console hears of it always, the debug log copy too in a debug build.
void ReportRecordError(const std::string& line) {
  if (Debug::IsEnable()) {
    Debug::LogError(line);
  } else {
    engine::Console::Error(line);
  }
}

// Throws rather than returning null, so that the catch blocks around its callers turn a missing
// component into a reported line.
OrinSave& Settings() {
  OrinSave* save = OrinSave::GetInstance();
  if (!save) throw std::runtime_error("no settings component (OrinSave) in the scene");
  return *save;
}

// An entry from its four stored numbers, or nullopt when one lies outside its enumeration.
std::optional<DiceResourceData> EntryOf(const std::array<int, 4>& fields) {
  // The counts stand in the stored order of the fields: kind, finish, colour, marking. {3, 0, 1,
  // 2} is a red tens die, while {6, 0, 0, 0} is refused because the kinds end at 5.
  const int counts[] = {DiceResourceData::kTypeCount, DiceResourceData::kMatTypeCount, DiceResourceData::kColorCount,
                        DiceResourceData::kFontTypeCount};
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (fields[i] < 0 || fields[i] >= counts[i]) return std::nullopt;
  }
  return DiceResourceData(static_cast<TYPE>(fields[0]), static_cast<DiceResourceData::MAT_TYPE>(fields[1]),
                          static_cast<DiceResourceData::COLOR>(fields[2]), static_cast<FONT_TYPE>(fields[3]));
}

// A refused entry is left out and the reading goes on, so the rest of the set survives and the
// list may be shorter than the stored count.
void AppendEntry(std::vector<DiceResourceData>& list, const std::array<int, 4>& fields, const std::string& where) {
  if (std::optional<DiceResourceData> entry = EntryOf(fields)) {
    list.push_back(*entry);
    return;
  }
  ReportRecordError("LoadError Unknown Entry : " + where + " (" + std::to_string(fields[0]) + " " +
                  std::to_string(fields[1]) + " " + std::to_string(fields[2]) + " " + std::to_string(fields[3]) +
                  ") is skipped");
}

// Stored records come from outside: whatever fails while reading one (a damaged marker, a
// text that does not decrypt or decode, a short body) is logged and reads as no dice, so the
// start-up that reads the table's set and the bookmarks always goes on.
template <class Reading>
std::vector<DiceResourceData> OrEmptyOnError(const std::string& id, Reading reading) {
  try {
    return reading();
  } catch (const std::exception& error) {
    ReportRecordError("LoadError " + id + " : " + error.what());
    return {};
  }
}

std::string UpperCase(std::string_view text) {
  std::string upper(text);
  // The parameter is unsigned because std::toupper is undefined for most negative values, which a
  // plain char can hold for bytes above 127.
  std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return upper;
}

}  // namespace

// Members are initialised in the order the class declares them, dataList, id, name. GetID
// therefore reads the filled member, not the parameter that was just moved from, and InitName
// finds the list ready.
DiceResourceDataSet::DiceResourceDataSet(std::vector<DiceResourceData> dataListValue)
    : dataList(std::move(dataListValue)), id(GetID(dataList)), name(InitName()) {}

// Load has to read idValue before it is moved into id, which holds as long as dataList is declared
// first. The identifier stays the requested key even when entries were dropped, so it can differ
// from GetID of the list.
DiceResourceDataSet::DiceResourceDataSet(std::string idValue)
    : dataList(Load(idValue)), id(std::move(idValue)), name(InitName()) {}

// Writes 'D', the position, and the numbers of kind, finish, colour and marking for each die: one
// white d6 with numerals gives "ID_DiceListD01000". The same dice in another order get another
// identifier. It also serves as the storage key, so with a changed format, records saved under the
// old text would no longer be found by content.
std::string DiceResourceDataSet::GetID(const std::vector<DiceResourceData>& resourceDataSet) {
  std::string text = ID_HEADER_DICE_LIST;
  for (std::size_t i = 0; i < resourceDataSet.size(); ++i) {
    const DiceResourceData& entry = resourceDataSet[i];
    text.push_back('D');
    for (int number : {static_cast<int>(i), static_cast<int>(entry.type), static_cast<int>(entry.matType),
                       static_cast<int>(entry.color), static_cast<int>(entry.fontType)}) {
      text.append(std::to_string(number));
    }
  }
  return text;
}

bool DiceResourceDataSet::IsD100() const {
  if (dataList.size() != 2) return false;
  const DiceResourceData& first = dataList[0];
  const DiceResourceData& second = dataList[1];
  return (first.IsPercentDice() && second.IsD10()) || (first.IsD10() && second.IsPercentDice());
}

// Groups follow the enumerator order, not the order of the list, and the tens dice are counted
// apart and come last: a d20, two d6 and a tens die give "2D6 +1D20 +1DPercent" with the English
// word. An empty list gives an empty name.
std::string DiceResourceDataSet::InitName() const {
  if (IsD100()) return "D100";
  std::array<int, DiceResourceData::kTypeCount> perKind{};
  int percentTens = 0;
  for (const DiceResourceData& entry : dataList) {
    if (entry.IsPercentDice()) {
      ++percentTens;
    } else if (auto kind = static_cast<std::size_t>(entry.type); kind < perKind.size()) {
      ++perKind[kind];
    }
  }
  std::string text;
  auto appendGroup = [&text](int count, std::string_view label) {
    if (!text.empty()) text += " +";
    text += std::to_string(count);
    text += label;
  };
  for (std::size_t kind = 0; kind < perKind.size(); ++kind) {
    if (perKind[kind] > 0) appendGroup(perKind[kind], UpperCase(ToString(static_cast<TYPE>(kind))));
  }
  if (percentTens > 0) {
    appendGroup(percentTens, engine::Localization::Has(kPercentNameKey) ? engine::Localization::Get(kPercentNameKey)
                                                                         : std::string(kPercentNameEnglish));
  }
  return text;
}

std::string DiceResourceDataSet::GetSimpleName() const {
  // Counted and cut by character: a Japanese name is several bytes a character.
  std::vector<char32_t> compact = engine::Utf8::Decode(name);
  std::erase(compact, U' ');
  // "2D6 +1D20" is eight characters without its space and becomes "2D6+..", while "D100" stays
  // whole. A cut name is six characters long, no longer than the shortest name that gets cut.
  if (compact.size() < kSimpleNameLimit) return engine::Utf8::Encode(compact);
  compact.resize(kSimpleNameKeep);
  return engine::Utf8::Encode(compact) + "..";
}

void DiceResourceDataSet::Save() const { Write(id, dataList); }

void DiceResourceDataSet::Save(const std::vector<DiceResourceData>& resourceDataSet) {
  Write(GetID(resourceDataSet), resourceDataSet);
}

void DiceResourceDataSet::Save(const std::string& idValue, const std::vector<DiceResourceData>& resourceDataSet) {
  Write(idValue, resourceDataSet);
}

std::vector<DiceResourceData> DiceResourceDataSet::Load(const std::string& idValue) {
  // Both readers catch their own errors; this outer guard is there for IsSavedLegacy, which lets a
  // missing settings component throw.
  std::vector<DiceResourceData> list =
      OrEmptyOnError(idValue, [&] { return IsSavedLegacy(idValue) ? LoadLegacy(idValue) : Read(idValue); });
  if (list.size() > static_cast<std::size_t>(MAX_DICE)) {
    ReportRecordError("LoadError " + idValue + " : " + std::to_string(list.size()) + " dice stored, the table holds " +
                      std::to_string(MAX_DICE) + "; the first " + std::to_string(MAX_DICE) + " are used");
    list.erase(list.begin() + MAX_DICE, list.end());
  }
  return list;
}

void DiceResourceDataSet::Write(const std::string& idValue, const std::vector<DiceResourceData>& resourceDataSet) {
  try {
    LittleEndianWriter writer;
    Write(writer, resourceDataSet);
    OrinSave& save = Settings();
    save.WriteString(idValue, Base64::Encode(writer.bytes()));
    // The marker comes last: if encoding or storing the record throws, it keeps its old value, and
    // a set held only in the older form is still read from there. The per-field keys are not
    // removed; the marker alone makes Load pass them over.
    save.WriteIntSub(KeyText(OrinSave::KEY_INT::SAVED_NEW) + idValue, 1);
  } catch (const std::exception& error) {
    ReportRecordError("Save Erro : " + idValue + " :" + error.what());
  }
}

// The layout is version, count, then four integers an entry, so n dice take 8 + 16n bytes, 40 for
// two. A change of layout needs a new VERSION and a matching Read, which turns down other
// versions.
void DiceResourceDataSet::Write(LittleEndianWriter& writer, const std::vector<DiceResourceData>& resourceDataSet) {
  writer.WriteInt32(VERSION);
  writer.WriteInt32(static_cast<std::int32_t>(resourceDataSet.size()));
  for (const DiceResourceData& entry : resourceDataSet) {
    writer.WriteInt32(static_cast<std::int32_t>(entry.type));
    writer.WriteInt32(static_cast<std::int32_t>(entry.matType));
    writer.WriteInt32(static_cast<std::int32_t>(entry.color));
    writer.WriteInt32(static_cast<std::int32_t>(entry.fontType));
  }
}

std::vector<DiceResourceData> DiceResourceDataSet::Read(const std::string& idValue) {
  return OrEmptyOnError(idValue, [&] {
    std::vector<std::uint8_t> body = Base64::Decode(Settings().ReadString(idValue, ""));
    LittleEndianReader reader(body);
    return Read(reader);
  });
}

// Unlike the overload for an identifier, this one lets exceptions out: the FormatError below and
// whatever the reader throws. An unknown version is only reported and gives an empty list.
std::vector<DiceResourceData> DiceResourceDataSet::Read(LittleEndianReader& reader) {
  std::int32_t version = reader.ReadInt32();
  if (version != VERSION) {
    ReportRecordError("LoadError Unknown Version : " + std::to_string(version));
    return {};
  }
  std::int32_t count = reader.ReadInt32();
  // Dividing the remaining bytes avoids a product that could overflow: 40 bytes left allow at most
  // two entries. The sign is tested first, since the cast would turn a negative count into a huge
  // one.
  if (count < 0 || reader.remaining() / kEntryBytes < static_cast<std::size_t>(count)) {
    throw FormatError("record: " + std::to_string(count) + " entries announced in a body of " +
                      std::to_string(reader.remaining()) + " more bytes");
  }
  std::vector<DiceResourceData> list;
  for (std::int32_t k = 0; k < count; ++k) {
    std::array<int, 4> fields{};
    // All four fields are read before any is checked, so after a refused entry the reader stands
    // at the start of the next.
    for (int& field : fields) field = reader.ReadInt32();
    AppendEntry(list, fields, "entry " + std::to_string(k));
  }
  return list;
}

// An identifier that was never stored also answers true, because the marker defaults to 0.
// LoadLegacy then reads a count of 0 and returns an empty list.
bool DiceResourceDataSet::IsSavedLegacy(const std::string& idValue) {
  return Settings().ReadIntSub(KeyText(OrinSave::KEY_INT::SAVED_NEW) + idValue, 0) == 0;
}

std::vector<DiceResourceData> DiceResourceDataSet::LoadLegacy(const std::string& idValue) {
  return OrEmptyOnError(idValue, [&] {
    OrinSave& save = Settings();
    int count = save.ReadIntSub(KeyText(OrinSave::KEY_INT::DICE_NUM) + idValue, 0);
    // Each die of the older form has its own entries, so a count above the number of entries
    // the store holds cannot be a real record (and would otherwise loop for a very long time).
    if (std::size_t entries = engine::Prefs::database().size(); count > 0 && static_cast<std::size_t>(count) > entries) {
      throw FormatError("record: " + std::to_string(count) + " dice announced in the older form, more than the " +
                        std::to_string(entries) + " entries of the store");
    }
    const OrinSave::KEY_INT fieldKeys[] = {OrinSave::KEY_INT::DICE_TYPE, OrinSave::KEY_INT::DICE_MAT_TYPE,
                                           OrinSave::KEY_INT::DICE_COLOR, OrinSave::KEY_INT::DICE_FONT_TYPE};
    std::vector<DiceResourceData> list;
    for (int i = 0; i < count; ++i) {
      // The index follows the identifier without a separator. A field that is missing reads as 0,
      // so a die with no stored fields at all becomes an opaque white d4 with numerals.
      std::string suffix = idValue + std::to_string(i);
      std::array<int, 4> fields{};
      for (std::size_t f = 0; f < fields.size(); ++f) fields[f] = save.ReadInt(fieldKeys[f], suffix, 0);
      AppendEntry(list, fields, idValue + " die " + std::to_string(i));
    }
    return list;
  });
}
