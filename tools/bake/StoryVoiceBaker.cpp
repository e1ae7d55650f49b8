/*
 * Turns a fixed table of lines into WAV files by running a speech program once per line and
 * waiting for it. Bake prepares the output path, Speak builds the arguments and judges the result,
 * and Run starts the process. A line that fails is replaced by silence, so each path in the table
 * still gets a sound.
 */
#include "tools/bake/StoryVoiceBaker.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>

#include "tools/bake/SoundSynth.h"
#include "tools/bake/WavFile.h"

extern char** environ;

namespace {

constexpr double kSilentSeconds = 0.5;

// Runs `program` with `arguments` (no shell); true when it ran and exited with 0.
bool Run(const std::string& program, std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), program);
  std::vector<char*> argv;
  // The pointers lead into the strings of `arguments`, so that vector must not change from here
  // until the child has been started.
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  pid_t child = 0;
  if (posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return false;
  int status = 0;
  if (waitpid(child, &status, 0) != child) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool Speak(const std::string& program, const StoryVoiceBaker::Line& line, const std::filesystem::path& file) {
  // A plain WAV header takes 44 bytes, so a file no larger than that has no sound in it and counts
  // as a failure.
  return Run(program, {"-v", line.voice, "-s", std::to_string(line.wordsPerMinute), "-w", file.string(), line.text}) &&
         std::filesystem::file_size(file) > 44;
}

}  // namespace

const std::vector<StoryVoiceBaker::Line>& StoryVoiceBaker::Lines() {
  static const std::vector<Line> lines = {
      {"Story/Sound/VOICE/hina_01.wav", "ja+f3", "ねえ、まだ おきてる？", 150},
      {"Story/Sound/VOICE/aoi_01.wav", "ja", "おそかったな。 ぼうえんきょうは もう くみたてて あるぞ。", 160},
      {"Story/Sound/VOICE/hina_02.wav", "ja+f3", "らいねんも、 また さんにんで こようね。", 150},
      {"StoryTest/Sound/VOICE/hello.wav", "en+f3", "Hello! This line has a voice.", 160},
  };
  return lines;
}

bool StoryVoiceBaker::Bake(const OutputTree& out, const std::string& program) {
  bool spoken = true;
  for (const Line& line : Lines()) {
    const std::filesystem::path file = out.Prepare(line.path);
    if (Speak(program, line, file)) continue;
    // Reported only for the first failure; later lines still get their own attempt.
    if (spoken) std::fprintf(stderr, "dice-bake: %s could not speak the story's voices; they stay silent\n", program.c_str());
    spoken = false;
    out.WriteBytes(line.path, WavFile::Encode(SoundSynth::Silence(kSilentSeconds)));
  }
  return spoken;
}
