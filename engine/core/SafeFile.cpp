/*
 * Reads and replaces whole files through POSIX calls, turning each failure into a readable reason.
 * Read checks the type on the descriptor it has already opened, then collects blocks up to a
 * limit. Write asks RefusalToWrite first, fills a temporary file, and renames it over the target
 * only after its contents are flushed and closed. Failure text comes from errno, so it has to be
 * built before another call can change it.
 */
#include "engine/core/SafeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {
namespace {

std::string KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISLNK(mode)) return "a symbolic link";
  if (S_ISFIFO(mode)) return "a named pipe";
  if (S_ISSOCK(mode)) return "a socket";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  return "not a plain file";
}

std::string NotRegular(const std::filesystem::path& file, mode_t mode) {
  return file.string() + " is " + KindOf(mode) + ", not a regular file";
}

// Reads errno, so call it straight after the call that failed.
std::string Failure(const std::string& what, const std::filesystem::path& file) {
  return "cannot " + what + " " + file.string() + " (" + std::strerror(errno) + ")";
}

// Closes the descriptor when it goes out of scope.
class Descriptor {
 public:
  explicit Descriptor(int descriptor) : descriptor_(descriptor) {}
  ~Descriptor() {
    if (descriptor_ >= 0) ::close(descriptor_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return descriptor_; }
  // Closes now; false when the close reports a failed write.
  bool Close() {
    // Forgetting the number first keeps the destructor from closing it again, when it might
    // already belong to another file.
    int descriptor = descriptor_;
    descriptor_ = -1;
    return ::close(descriptor) == 0;
  }

 private:
  int descriptor_;
};

// A write may take only part of the bytes, so the loop drops what was taken and goes on. A result
// of zero counts as failure, otherwise the loop might never end.
bool WriteAll(int descriptor, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// umask can only be read by replacing it, so the old mask is put back at once. Mode 0666 under
// mask 022 gives 0644.
mode_t WithUmask(mode_t mode) {
  mode_t mask = ::umask(0);
  ::umask(mask);
  return mode & ~mask;
}

// A renamed file exists after a power cut only once its folder is on storage too.
void SyncFolder(const std::filesystem::path& folder) {
  int descriptor = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // Best effort: the rename has already happened, so a folder that cannot be opened does not fail
  // the write.
  if (descriptor < 0) return;
  ::fsync(descriptor);
  ::close(descriptor);
}

}  // namespace

SafeFile::ReadResult SafeFile::Read(const std::filesystem::path& file, std::size_t maxBytes) {
  ReadResult result;
  Descriptor descriptor(::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (descriptor.get() < 0) {
    // A missing file sets only the flag and leaves error empty. O_NOFOLLOW makes open answer ELOOP
    // for a symbolic link, and lstat then looks at the link itself so that the message can name
    // it.
    if (errno == ENOENT) {
      result.missing = true;
    } else if (struct stat link{}; errno == ELOOP && ::lstat(file.c_str(), &link) == 0) {
      result.error = NotRegular(file, link.st_mode);
    } else {
      result.error = Failure("read", file);
    }
    return result;
  }
  struct stat status{};
  if (::fstat(descriptor.get(), &status) != 0) {
    result.error = Failure("read", file);
    return result;
  }
  // The check is on the open descriptor, so it describes the very file read below, even if the
  // path is replaced meanwhile.
  if (!S_ISREG(status.st_mode)) {
    result.error = NotRegular(file, status.st_mode);
    return result;
  }
  std::string bytes;
  char block[64 * 1024];
  while (true) {
    ssize_t got = ::read(descriptor.get(), block, sizeof block);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      result.error = Failure("read", file);
      return result;
    }
    if (got == 0) break;
    // Counted while reading, not taken from the size in fstat, so a file that grows is still
    // caught. With maxBytes 100000, a file of exactly 100000 bytes passes and one of 100001 is
    // refused.
    if (bytes.size() + static_cast<std::size_t>(got) > maxBytes) {
      result.tooLarge = true;
      result.error = file.string() + " is larger than " + std::to_string(maxBytes) + " bytes";
      return result;
    }
    bytes.append(block, static_cast<std::size_t>(got));
  }
  // Set only after end of file, so a failed read never hands out partial bytes; an empty file
  // gives an empty string, not nullopt.
  result.bytes = std::move(bytes);
  return result;
}

bool SafeFile::CreateFolders(const std::filesystem::path& folder, mode_t mode, std::string& error) {
  std::filesystem::path made;
  // For "/a/b" this tries "/", "/a" and "/a/b" in turn.
  for (const std::filesystem::path& part : folder) {
    made /= part;
    if (::mkdir(made.c_str(), mode) == 0 || errno == EEXIST) continue;
    // Some file systems answer another error for a folder that is there (the browser's
    // says EINVAL for "/"): a folder that exists is all that is asked for.
    struct stat existing{};
    if (::stat(made.c_str(), &existing) == 0 && S_ISDIR(existing.st_mode)) continue;
    error = Failure("create the folder", made);
    return false;
  }
  // EEXIST also comes back when a plain file has the name, so the finished path is checked once
  // more. stat follows links, so a link to a folder is accepted.
  struct stat status{};
  if (::stat(folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode)) {
    error = folder.string() + " is not a folder";
    return false;
  }
  return true;
}

std::string SafeFile::RefusalToWrite(const std::filesystem::path& file) {
  struct stat status{};
  // lstat judges a symbolic link itself, not its target, so a link is refused.
  if (::lstat(file.c_str(), &status) != 0) return errno == ENOENT ? "" : Failure("look at", file);
  return S_ISREG(status.st_mode) ? "" : NotRegular(file, status.st_mode);
}

bool SafeFile::Write(const std::filesystem::path& file, std::string_view bytes, mode_t mode, std::string& error,
                     bool applyUmask) {
  if (error = RefusalToWrite(file); !error.empty()) return false;
  std::filesystem::path folder = file.parent_path();
  // Appended piece by piece: GCC 12's optimizer sees an overlap in "." + name + "..." that
  // is not there (-Wrestrict), which fails the release build.
  std::string name = ".";
  // "save.json" gives ".save.json.XXXXXX" beside the target, since rename cannot cross file
  // systems. mkostemp writes the real name over the X's in pattern, which rename and unlink use
  // later.
  name += file.filename().string();
  name += ".XXXXXX";
  std::string pattern = (folder / name).string();
  Descriptor temporary(::mkostemp(pattern.data(), O_CLOEXEC));
  if (temporary.get() < 0) {
    error = Failure("write a file in", folder.empty() ? "." : folder);
    return false;
  }
  // The chain stops at the first failure, leaving that step's errno for the message. Contents are
  // synced before the rename, so the new name never points at data not yet flushed.
  bool written = WriteAll(temporary.get(), bytes) &&
                 ::fchmod(temporary.get(), applyUmask ? WithUmask(mode) : mode) == 0 &&
                 ::fsync(temporary.get()) == 0 && temporary.Close();
  if (!written || ::rename(pattern.c_str(), file.c_str()) != 0) {
    // The message comes before unlink, which could overwrite errno.
    error = Failure("write", file);
    ::unlink(pattern.c_str());
    return false;
  }
  SyncFolder(folder);
  return true;
}

}  // namespace engine
