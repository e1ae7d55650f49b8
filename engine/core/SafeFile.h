#pragma once

#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Reading and writing the files of the data and configuration folders, and the files a
// command line names, when whoever can write those folders may have put something else in
// a file's place: a named pipe (an open() that never returns), a device without end, or a
// symbolic link to a file of someone else's.
//
// A read opens the path without following a symbolic link and without blocking
// (O_NOFOLLOW | O_NONBLOCK), then takes it only when fstat says it is a regular file. A
// write never opens the path itself: the bytes go whole into a temporary file in the same
// folder, which is flushed to storage and renamed over the path, so a reader (or a run
// killed half-way) sees the old file or the new one, never an empty or partial one. A path
// that exists and is not a regular file is left as it is and the write refused.
class SafeFile {
 public:
  struct ReadResult {
    std::optional<std::string> bytes;  // the whole file when it was read
    bool missing = false;              // there is no file of that name
    bool tooLarge = false;             // a regular file of more than maxBytes
    std::string error;                 // why it was not read (empty when read or missing)
  };

  // The file's bytes, at most maxBytes of them (a longer file is refused by name).
  static ReadResult Read(const std::filesystem::path& file, std::size_t maxBytes);

  // Replaces `file` with `bytes` as described above; the new file gets `mode` (less the
  // process's umask when `applyUmask`). False with the reason in `error` when refused or
  // when the folder cannot take it (full disk, read-only, no such folder).
  static bool Write(const std::filesystem::path& file, std::string_view bytes, mode_t mode, std::string& error,
                    bool applyUmask = false);

  // Creates `folder` and every missing folder above it with `mode` (folders that exist keep
  // theirs); false with the reason in `error` when one cannot be made or is not a folder.
  static bool CreateFolders(const std::filesystem::path& folder, mode_t mode, std::string& error);

  // Empty when `file` may be written by Write (absent, or a regular file), else the reason.
  static std::string RefusalToWrite(const std::filesystem::path& file);
};

}  // namespace engine
