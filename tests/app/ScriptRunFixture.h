#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Program.h"

// The program headless on a scratch data folder, driven by a script.
class ScriptRunFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "dice-script-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(folder); }

  int RunScript(const std::string& text, std::vector<std::string> extra = {}) {
    std::filesystem::path script = folder / "script.txt";
    std::ofstream(script) << text;
    std::vector<std::string> arguments = {"dice-table", "--headless", "--data-dir", (folder / "data").string(),
                                          "--script", script.string()};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    std::vector<const char*> argv;
    for (const std::string& argument : arguments) argv.push_back(argument.c_str());
    out.str("");
    err.str("");
    return Program::Main(static_cast<int>(argv.size()), argv.data(), out, err);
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
};
