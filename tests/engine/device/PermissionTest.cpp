// The permission facility: answers of the prompt, remembered per data folder, presets,
// and "denied for good" answering at once.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/device/Permission.h"

namespace {

using engine::Permission;

// Answers live in two places: in static memory for the run, and in a file in the current data
// folder. Reset clears the memory and leaves the file, so the tests use it to play a new run.
class PermissionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "dice-permission-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder = pattern;
    UseFolder("first");
  }
  void TearDown() override {
    // The static state may still hold callbacks that point into this fixture, so it is cleared
    // before the fixture goes.
    Permission::Reset();
    std::filesystem::remove_all(folder);
  }
  // Points the application at a subfolder of its own, which has no stored answers until a test
  // gives one there.
  void UseFolder(const std::string& name) {
    std::filesystem::create_directories(folder / name);
    engine::Application::SetPersistentDataPath(folder / name);
  }
  // Each callback appends one word to `answers`, so a test can check which callback ran, how often
  // and in what order.
  Permission::Callbacks Recording() {
    return {[this](const std::string&) { answers.push_back("granted"); },
            [this](const std::string&) { answers.push_back("denied"); },
            [this](const std::string&) { answers.push_back("deniedForGood"); }};
  }

  std::filesystem::path folder;
  std::vector<std::string> answers;
};

TEST_F(PermissionTest, TheAnswerIsRememberedInItsDataFolderOnly) {
  EXPECT_EQ(Permission::GetStatus(Permission::Camera), Permission::Status::NotAsked);
  Permission::RequestUserPermission(Permission::Camera, Recording());
  EXPECT_EQ(Permission::prompted(), Permission::Camera);
  EXPECT_TRUE(answers.empty()) << "the prompt waits for the user";
  Permission::AnswerPrompt(Permission::Answer::Allow);
  EXPECT_EQ(answers, std::vector<std::string>{"granted"});
  EXPECT_FALSE(Permission::prompted());
  EXPECT_TRUE(Permission::HasUserAuthorizedPermission(Permission::Camera));

  Permission::Reset();  // a new run
  EXPECT_TRUE(Permission::HasUserAuthorizedPermission(Permission::Camera));
  // No Reset here: the change of data folder is enough by itself to make the grant from the first
  // folder stop counting.
  UseFolder("second");
  EXPECT_EQ(Permission::GetStatus(Permission::Camera), Permission::Status::NotAsked);
}

// Three requests bring three answers but only two prompts. The plain denial lets the second
// request ask again; after DenyAlways the third is answered within the call itself.
TEST_F(PermissionTest, DeniedForGoodAnswersAtOnceWithoutAPromptAndDeniedAsksAgain) {
  Permission::RequestUserPermission(Permission::Camera, Recording());
  Permission::AnswerPrompt(Permission::Answer::Deny);
  Permission::RequestUserPermission(Permission::Camera, Recording());
  EXPECT_EQ(Permission::prompted(), Permission::Camera) << "a plain denial may be asked again";
  Permission::AnswerPrompt(Permission::Answer::DenyAlways);
  Permission::RequestUserPermission(Permission::Camera, Recording());
  EXPECT_FALSE(Permission::prompted());
  EXPECT_EQ(answers, (std::vector<std::string>{"denied", "deniedForGood", "deniedForGood"}));
}

TEST_F(PermissionTest, APresetDecidesWithoutAskingAndIsNotStored) {
  Permission::Preset(Permission::Camera, Permission::Status::Granted);
  Permission::RequestUserPermission(Permission::Camera, Recording());
  EXPECT_EQ(answers, std::vector<std::string>{"granted"});
  EXPECT_FALSE(Permission::prompted());
  // Reset drops the preset from memory. NotAsked afterwards shows that neither the preset nor the
  // answer it gave was written to the file.
  Permission::Reset();
  EXPECT_EQ(Permission::GetStatus(Permission::Camera), Permission::Status::NotAsked);
}

// A platform's own dialog (the browser's camera prompt) asks in place of the app's prompt,
// and a grant it takes back later is asked for again.
TEST_F(PermissionTest, ThePlatformsDialogAsksInsteadOfTheAppsPromptAndAForgottenGrantIsAskedAgain) {
  int asked = 0;
  Permission::UseSystemDialog(Permission::Camera, [&asked] { ++asked; });
  Permission::RequestUserPermission(Permission::Camera, Recording());
  EXPECT_EQ(asked, 1);
  EXPECT_FALSE(Permission::prompted()) << "the app draws no prompt of its own";
  // AnswerPrompt also delivers the outcome of the platform's dialog, even though prompted() is
  // empty while that dialog is open.
  Permission::AnswerPrompt(Permission::Answer::Allow);
  EXPECT_EQ(answers, std::vector<std::string>{"granted"});

  Permission::Forget(Permission::Camera);
  // Reading the folder again shows that Forget removed the grant from the stored file too, not
  // just from memory.
  Permission::Reset();  // a new run reads the folder again
  EXPECT_EQ(Permission::GetStatus(Permission::Camera), Permission::Status::NotAsked);
  Permission::UseSystemDialog(Permission::Camera, [&asked] { ++asked; });
  Permission::RequestUserPermission(Permission::Camera, Recording());
  Permission::AnswerPrompt(Permission::Answer::Deny);
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(answers, (std::vector<std::string>{"granted", "denied"}));

  // A null function takes the dialog away. The last answer was a plain denial, so the request
  // below may ask again, this time with the app's own prompt.
  Permission::UseSystemDialog(Permission::Camera, nullptr);
  Permission::RequestUserPermission(Permission::Camera, Recording());
  EXPECT_EQ(Permission::prompted(), Permission::Camera) << "without the platform's dialog the app asks";
}

TEST_F(PermissionTest, ADamagedStoreAsksAgain) {
  // The file is damaged before the first status query, so the store meets it when it first loads.
  // Unreadable text counts as no answer at all.
  std::ofstream(engine::Application::persistentDataPath() / Permission::kFileName) << "{not json";
  EXPECT_EQ(Permission::GetStatus(Permission::Camera), Permission::Status::NotAsked);
  Permission::RequestUserPermission(Permission::Camera, Recording());
  Permission::AnswerPrompt(Permission::Answer::Allow);
  // Clears the memory, so the grant checked next can only come from the file that was written
  // anew.
  Permission::Reset();
  EXPECT_TRUE(Permission::HasUserAuthorizedPermission(Permission::Camera)) << "the answer replaced the damaged file";
}

// A pipe or a link in the answers' place is neither waited on nor written through: the
// question is asked, the answer holds for the run, and what the link points at is untouched.
TEST_F(PermissionTest, APipeOrALinkInPlaceOfTheAnswersIsLeftAsItIs) {
  const std::filesystem::path store = engine::Application::persistentDataPath() / Permission::kFileName;
  // The link's target lies beside the data folder, not in it, like a file that belongs to someone
  // else.
  const std::filesystem::path target = folder / "passwd";
  const std::string before = "root:x:0:0:root:/root:/bin/bash\n";
  std::ofstream(target) << before;
  for (bool pipe : {true, false}) {
    SCOPED_TRACE(pipe ? "pipe" : "link");
    // Without this the grant from the pipe round would still be in memory and the link round would
    // not start at NotAsked.
    Permission::Reset();
    std::filesystem::remove(store);
    if (pipe) {
      ASSERT_EQ(::mkfifo(store.c_str(), 0600), 0);
    } else {
      std::filesystem::create_symlink(target, store);
    }
    // A status query that opened the pipe and waited for a writer would hang here.
    EXPECT_EQ(Permission::GetStatus(Permission::Camera), Permission::Status::NotAsked);
    Permission::RequestUserPermission(Permission::Camera, Recording());
    Permission::AnswerPrompt(Permission::Answer::Allow);
    // Nothing could be stored in this place, so the grant is answered from memory and lasts until
    // the next Reset.
    EXPECT_TRUE(Permission::HasUserAuthorizedPermission(Permission::Camera)) << "the answer holds for this run";
    // symlink_status does not follow the link. Comparing both checks with `pipe` demands that the
    // entry is still of the kind this round created.
    EXPECT_EQ(std::filesystem::is_fifo(std::filesystem::symlink_status(store)), pipe);
    EXPECT_EQ(std::filesystem::is_symlink(std::filesystem::symlink_status(store)), !pipe);
    std::ifstream in(target);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), before);
  }
}

}  // namespace
