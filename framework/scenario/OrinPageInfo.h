#pragma once

class OrinCommand;
class OrinDataManager;
class OrinMainEngine;

// The scene settings in force at a page: the last background and the last music command up
// to the end of that page, either of them possibly absent. A page jump loads and applies them.
class OrinPageInfo {
 public:
  void SetCommandBg(OrinCommand* command) { commandBg = command; }
  void SetCommandBgm(OrinCommand* command) { commandBgm = command; }
  OrinCommand* CommandBg() const { return commandBg; }
  OrinCommand* CommandBgm() const { return commandBgm; }

  // Load of the background command, then of the music command.
  void Load(OrinDataManager& dataManager);
  // True when each present command has loaded (also when both are absent).
  bool IsLoadEnd() const;
  // True when a present command's file failed; it will never load.
  bool HasLoadError() const;
  // Runs the background command, then the music command; one whose file failed is passed over.
  void Init(OrinMainEngine& engine);

 private:
  OrinCommand* commandBg = nullptr;
  OrinCommand* commandBgm = nullptr;
};
