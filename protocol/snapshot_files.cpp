/*
 * Keeps snapshots as files. It finds the folder from XDG_DATA_HOME or HOME and turns a snapshot
 * name into a file name. It saves through a temporary file in the same folder that is synced and
 * then renamed over the target. It loads and lists files by passing their text to
 * snapshot_from_json. Failed system calls become text through strerror(errno), so errno must still
 * hold the failing call's value when system_error runs.
 */
#include "snapshot_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <algorithm>
#include <sstream>

namespace vela {
namespace {

std::string env_text(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

std::string system_error(const std::string& what, const std::string& path) {
  // Reads errno when called, so each caller builds the message straight after the failing call.
  return what + " " + path + ": " + std::strerror(errno);
}

// Makes every missing folder of `path`.
bool make_folders(const std::string& path, std::string& error) {
  // Makes each prefix that ends before a '/': for "/a/b" it tries "/a", then "/a/b". Starting the
  // search at index 1 skips the empty prefix of an absolute path. The npos pass makes the whole
  // path and returns. A folder that already exists (EEXIST) counts as success.
  for (std::size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
    const std::string part = path.substr(0, slash);
    if (!part.empty() && ::mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) {
      error = system_error("cannot make the folder", part);
      return false;
    }
    if (slash == std::string::npos) return true;
  }
}

bool write_all(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    // An interrupted write is retried and a partial write carries on from `done`. A write that
    // returns zero or fails ends the loop with false.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// Syncs the folder, so that the rename itself survives a power cut.
void sync_folder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // A folder that cannot be opened is not synced. The rename has already happened, so the save
  // still reports success.
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

std::string snapshot_folder() {
  std::string data = env_text("XDG_DATA_HOME");
  // A relative XDG_DATA_HOME is invalid and ignored, as the base directory rules say.
  if (data.empty() || data.front() != '/') {
    const std::string home = env_text("HOME");
    // With no usable XDG_DATA_HOME and no HOME the result is empty, and callers have no folder to
    // use.
    if (home.empty()) return {};
    data = home + "/.local/share";
  }
  return data + "/vela-panel/snapshots";
}

std::string snapshot_file_name(const std::string& name) {
  std::string file;
  for (char c : name) {
    // Example: "Live show #2" becomes "Live_show__2.json", and an empty name becomes
    // "snapshot.json". Bytes of non-ASCII letters are replaced too.
    const bool kept = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    file.push_back(kept ? c : '_');
  }
  return (file.empty() ? std::string("snapshot") : file) + ".json";
}

bool save_snapshot_file(const std::string& path, const Snapshot& snapshot, std::string& error,
                        const std::function<void()>& before_rename) {
  const std::size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash);
  if (!make_folders(folder, error)) return false;
  // mkstemp creates the file and replaces the six X's with unique characters. The temporary
  // therefore sits beside the target, and rename stays within one folder.
  std::string temporary = path + ".XXXXXX";
  const int fd = ::mkstemp(temporary.data());
  if (fd < 0) {
    error = system_error("cannot make a temporary file for", path);
    return false;
  }
  // The fsync happens before the rename, so the new text is on disk before it replaces the old
  // file.
  const bool written = write_all(fd, snapshot_to_json(snapshot)) && ::fsync(fd) == 0;
  // close may change errno, so the errno of the failed write or fsync is kept and restored for the
  // message.
  const int write_errno = errno;
  ::close(fd);
  if (!written) {
    errno = write_errno;
    error = system_error("cannot write", temporary);
    ::unlink(temporary.c_str());
    return false;
  }
  if (before_rename) before_rename();
  // rename replaces `path` in one step, so a reader sees either the old file or the new one whole.
  // On failure the temporary is removed and the old file stays.
  if (::rename(temporary.c_str(), path.c_str()) != 0) {
    error = system_error("cannot rename the temporary file to", path);
    ::unlink(temporary.c_str());
    return false;
  }
  sync_folder(folder);
  return true;
}

namespace {

std::optional<std::string> read_whole_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // A file that cannot be opened gives nothing. Callers report it with errno.
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

std::optional<Snapshot> load_snapshot_file(const std::string& path, std::optional<std::uint8_t> expected_type,
                                           std::string& error) {
  const auto text = read_whole_file(path);
  if (!text) {
    error = system_error("cannot read", path);
    return std::nullopt;
  }
  return snapshot_from_json(*text, expected_type, error);
}

std::vector<SnapshotFileEntry> list_snapshot_files(const std::string& folder, std::uint8_t type) {
  std::vector<SnapshotFileEntry> listed;
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return listed;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string file = entry->d_name;
    // Only names longer than ".json" that end in ".json" and do not start with '.' are read. A
    // leftover temporary, named like "x.json.AbC123", does not end in ".json" and is skipped.
    if (file.size() <= 5 || file.compare(file.size() - 5, 5, ".json") != 0 || file.front() == '.') continue;
    SnapshotFileEntry one;
    one.path = folder + "/" + file;
    const auto text = read_whole_file(one.path);
    if (!text) {
      one.error = system_error("cannot read", one.path);
    } else {
      // Another type's snapshot is not listed, even one this panel would refuse.
      const auto named_type = snapshot_device_type(*text);
      // A file whose type cannot be read at all is still listed, with snapshot_from_json's reason
      // for refusing it.
      if (named_type && *named_type != type) continue;
      one.snapshot = snapshot_from_json(*text, type, one.error);
    }
    listed.push_back(std::move(one));
  }
  ::closedir(dir);
  std::sort(listed.begin(), listed.end(), [](const SnapshotFileEntry& a, const SnapshotFileEntry& b) {
    // Readable snapshots come first, ordered by snapshot name and then by path. Refused files
    // follow, ordered by path.
    if (a.snapshot.has_value() != b.snapshot.has_value()) return a.snapshot.has_value();
    if (a.snapshot && a.snapshot->name != b.snapshot->name) return a.snapshot->name < b.snapshot->name;
    return a.path < b.path;
  });
  return listed;
}

}  // namespace vela
