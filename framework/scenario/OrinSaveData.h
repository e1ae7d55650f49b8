#pragma once

#include <string>

class OrinScenarioData;

// Where playback stands, stored in the plain preferences (not the encrypted store) under
// "<id>:CURRENT_FILE" (the scenario's label, a string) and "<id>:CURRENT_INDEX" (the index
// of the command playback is on, an integer). Nothing reads it back.
class OrinSaveData {
 public:
  enum class TAG { CURRENT_FILE = 0, CURRENT_INDEX = 1 };

  explicit OrinSaveData(std::string id) : saveID(std::move(id)) {}

  // Takes the scenario's label and current index, then stores them.
  void Save(const OrinScenarioData& scenarioData);
  void Save() const;

  const std::string& SaveID() const { return saveID; }
  const std::string& CurrentFileName() const { return currentFileName; }
  int CurrentIndex() const { return currentIndex; }
  std::string Key(TAG tag) const;

 private:
  std::string saveID;
  std::string currentFileName;
  int currentIndex = 0;
};
