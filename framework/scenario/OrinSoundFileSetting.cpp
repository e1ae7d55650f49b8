/*
 * Sorts sound rows into a music map and an effect map, which the two lookups search separately, so
 * one label may stand in both. Parsing adds to the maps, so several files can be read in turn and
 * the earlier file wins a shared label.
 */
#include "framework/scenario/OrinSoundFileSetting.h"

#include "framework/files/OrinCsvData.h"
#include "shell/Debug.h"

void OrinSoundFileSetting::ParseFromCsv(const OrinCsvData& csv) {
  const auto& lines = csv.CsvLines();
  std::string type;
  // The first line of each file is its header.
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const OrinCsvLineData& line = lines[i];
    if (line.GetLength() < MAX) continue;
    // The previous type is the fallback: "BGM,a,x" followed by ",b,y" stores both as music. An
    // unknown type carries down in the same way.
    type = line.ParseString(TYPE, type);
    const std::string& label = line.ParseString(LABEL);
    const std::string& name = line.ParseString(NAME);
    if (type == "BGM") {
      bgmDataTbl.try_emplace(label, name);
    } else if (type == "SE") {
      seDataTbl.try_emplace(label, name);
    } else {
      Debug::LogError("UnKnown type : " + type + " " + line.ToDebugString());
    }
  }
}

const std::string& OrinSoundFileSetting::Find(const Table& table, const std::string& label) {
  auto found = table.find(label);
  // An unknown label comes back as the caller's own string, so the result must not outlive the
  // argument.
  return found == table.end() ? label : found->second.Name();
}

const std::string& OrinSoundFileSetting::FindBgmFileName(const std::string& label) const {
  return Find(bgmDataTbl, label);
}

const std::string& OrinSoundFileSetting::FindSeFileName(const std::string& label) const { return Find(seDataTbl, label); }
