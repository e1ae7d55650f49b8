#pragma once

#include <string>
#include <string_view>

// The keys of the localized interface texts; the text shown for a key is the localization
// entry named like the member.
class OrinText {
 public:
  enum class TYPE {
    YES,
    NO,
    OK,
    CANCEL,
    BACK,
    RETRY,
    DIALOG_EXIT_GAME,
    DEBUG_GUI_INFO,
    DEBUG_GUI_LOG,
    DEBUG_GUI_MENU,
    TWITTER_TEXT,
    TWITTER_HASH,
    LINE_TEXT,
    URL_WEBSITE,
    URL_ANDROID_MARKET,
    URL_IOS_MARKET,
    BOOK_MARK_ON,
    BOOK_MARK_OFF,
    TUTORIAL_1,
    TUTORIAL_2,
    TUTORIAL_3,
    TUTORIAL_4,
    TUTORIAL_5,
    TUTORIAL_6,
    REVIEW_TITLE,
    REVIEW,
    REVIEW_IGNORE,
    NONE,
  };
  static constexpr int TYPE_COUNT = static_cast<int>(TYPE::NONE) + 1;

  // The member's name, which is its localization key.
  static std::string_view KeyName(TYPE type);
  // The localized text of the key in the current language.
  static std::string GetText(TYPE type);
  // The store page address used by the review request.
  static std::string GetMarketURL() { return GetText(TYPE::URL_ANDROID_MARKET); }
};
