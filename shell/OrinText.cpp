/*
 * Turns a text key into its name and then into the localized string, by way of one table indexed
 * by the enum's value.
 */
#include "shell/OrinText.h"

#include <array>

#include "engine/ui/Localization.h"

namespace {

// Must keep the enum's order: a name left out would shift the later ones and leave an empty entry
// last.
constexpr std::array<std::string_view, OrinText::TYPE_COUNT> kKeys{
    "YES",          "NO",           "OK",           "CANCEL",        "BACK",          "RETRY",
    "DIALOG_EXIT_GAME", "DEBUG_GUI_INFO", "DEBUG_GUI_LOG", "DEBUG_GUI_MENU", "TWITTER_TEXT", "TWITTER_HASH",
    "LINE_TEXT",    "URL_WEBSITE",  "URL_ANDROID_MARKET", "URL_IOS_MARKET", "BOOK_MARK_ON", "BOOK_MARK_OFF",
    "TUTORIAL_1",   "TUTORIAL_2",   "TUTORIAL_3",   "TUTORIAL_4",    "TUTORIAL_5",    "TUTORIAL_6",
    "REVIEW_TITLE", "REVIEW",       "REVIEW_IGNORE", "NONE",
};

}  // namespace

std::string_view OrinText::KeyName(TYPE type) { return kKeys.at(static_cast<std::size_t>(type)); }

std::string OrinText::GetText(TYPE type) { return engine::Localization::Get(KeyName(type)); }
