/*
 * Forwards the device's language name to the engine's localization at start; the static methods
 * expose the same steps without an instance.
 */
#include "shell/OrinLocalize.h"

#include "engine/device/SystemLanguage.h"
#include "engine/ui/Localization.h"

std::string OrinLocalize::SystemLanguage() { return engine::SystemLanguage::Get(); }

void OrinLocalize::SetSystemLanguage(std::string languageName) { engine::SystemLanguage::Set(std::move(languageName)); }

bool OrinLocalize::Apply(std::string_view languageName) { return engine::Localization::SetLanguage(languageName); }

void OrinLocalize::Start() { Apply(SystemLanguage()); }
