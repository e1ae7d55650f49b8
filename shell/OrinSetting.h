#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Task.h"

class OrinFile;

// The boot settings: when the scene starts, loads `fileName` under `rootUrl` through the
// file manager and applies its rows, each keyed by its first cell:
//   Language,PATH[,VERSION]     a picture file appended to `languages`
//   MyAdTexture,PATH[,VERSION]  the picture file `myAdTexture` (a later row replaces it)
//   MyAdURL,ADDRESS             `myAdURL`
// Other rows are ignored. A settings file that cannot be loaded ends the boot with an
// error line naming it.
class OrinSetting : public engine::Component {
 public:
  static constexpr const char* TAG_Language = "Language";
  static constexpr const char* TAG_MyAdTexture = "MyAdTexture";
  static constexpr const char* TAG_MyAdURL = "MyAdURL";

  std::string rootUrl;
  std::string fileName = "Setting.csv";
  OrinFile* myAdTexture = nullptr;
  std::string myAdURL;
  std::vector<OrinFile*> languages;

  // The boot task has applied the file or given up on it.
  bool IsBootEnd() const { return bootEnd_; }

 protected:
  void Start() override;

 private:
  engine::Task CoBoot();
  void Apply(const OrinFile& file);

  bool bootEnd_ = false;
};
