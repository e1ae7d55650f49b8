#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/CommandLine.h"
#include "app/Program.h"
#include "tests/app/FinishedTutorial.h"

// The program headless on a scratch data folder, driven by a script. A data folder starts
// as one whose first-run tutorial has been played, unless the run asks for a fresh one.
class ScriptRunFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "dice-script-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder = pattern;
  }
  void TearDown() override {
    keptProgram.reset();
    std::filesystem::remove_all(folder);
  }

  enum class Data { TutorialPlayed, Fresh };

  int RunScript(const std::string& text, std::vector<std::string> extra = {}, Data start = Data::TutorialPlayed) {
    std::vector<std::string> arguments = Arguments(text, std::move(extra), start);
    std::vector<const char*> argv;
    for (const std::string& argument : arguments) argv.push_back(argument.c_str());
    out.str("");
    err.str("");
    return Program::Main(static_cast<int>(argv.size()), argv.data(), out, err);
  }

  // The same run, with the program (and its scene) kept in `keptProgram` to look into afterwards.
  int RunKeepingScene(const std::string& text, std::vector<std::string> extra = {}) {
    std::vector<std::string> arguments = Arguments(text, std::move(extra), Data::TutorialPlayed);
    std::vector<std::string_view> views(arguments.begin() + 1, arguments.end());  // without the program's name
    CommandLine::Result parsed = CommandLine::Parse(views);
    if (!parsed.ok()) return Program::kExitUsage;
    out.str("");
    err.str("");
    keptProgram = std::make_unique<Program>(std::move(parsed.options), out, err);
    return keptProgram->Run();
  }

  // The data folder of a run: one whose first-run tutorial has been played, or a fresh one.
  std::filesystem::path DataFolder(Data start = Data::TutorialPlayed) const {
    std::filesystem::path data = folder / (start == Data::Fresh ? "fresh" : "data");
    if (start == Data::TutorialPlayed && !std::filesystem::exists(data)) FinishTutorialIn(data);
    return data;
  }

  // A script line that dumps the state to `name` in the scratch folder, and the dump read back.
  std::string DumpLine(const std::string& name = "state.json") const {
    return "dump " + (folder / name).string() + "\n";
  }
  nlohmann::json ReadDump(const std::string& name = "state.json") const {
    std::ifstream in(folder / name);
    return in ? nlohmann::json::parse(in) : nlohmann::json();
  }

  std::filesystem::path folder;
  std::ostringstream out;
  std::ostringstream err;
  std::unique_ptr<Program> keptProgram;

 private:
  std::vector<std::string> Arguments(const std::string& text, std::vector<std::string> extra, Data start) const {
    std::filesystem::path script = folder / "script.txt";
    std::ofstream(script) << text;
    std::vector<std::string> arguments = {"dice-table", "--headless", "--data-dir", DataFolder(start).string(),
                                          "--script", script.string()};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    return arguments;
  }
};
