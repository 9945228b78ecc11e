#include "engine/replacement_batch.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <set>

#include "engine/path_utils.h"
#include "os/fs_ops.h"
#include "os/os_error.h"

namespace zel {

namespace {
// Writes every dirty page and the journal of the file system holding `folder`.
void FlushFileSystemOf(const std::string& folder) {
  const std::string name = folder.empty() ? "." : folder;
  int fd = ::open(name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) os::ThrowLastError("open folder", name);
  int rc = ::syncfs(fd);
  int err = errno;
  ::close(fd);
  if (rc != 0) throw os::OsError(err, "flush the file system of", name);
}
}  // namespace

std::optional<ReplacementBatch::Failure> ReplacementBatch::Commit() {
  std::set<std::string> folders;
  for (const PendingReplacement& r : pending_) folders.insert(FolderPart(r.Target));
  try {
    for (const std::string& folder : folders) FlushFileSystemOf(folder);
  } catch (...) {
    // Nothing was replaced; text that may not be on disk is not put in place.
    Failure failure{0, std::current_exception()};
    Discard();
    return failure;
  }
  std::size_t i = 0;
  try {
    for (; i < pending_.size(); ++i) os::RenameOver(pending_[i].TempName, pending_[i].Target);
  } catch (...) {
    Failure failure{i, std::current_exception()};
    DiscardFrom(i + 1);
    pending_.clear();
    // The replacements before the failed one still have to be made durable;
    // the rename's failure is the one to report.
    for (const std::string& folder : folders) {
      try {
        os::SyncFolder(folder);
      } catch (const os::OsError&) {
      }
    }
    return failure;
  }
  try {
    for (const std::string& folder : folders) os::SyncFolder(folder);
  } catch (...) {
    // Every file is in place, but perhaps not yet on disk: the first is reported.
    pending_.clear();
    return Failure{0, std::current_exception()};
  }
  pending_.clear();
  return std::nullopt;
}

void ReplacementBatch::Discard() {
  DiscardFrom(0);
  pending_.clear();
}

void ReplacementBatch::DiscardFrom(std::size_t first) {
  for (std::size_t i = first; i < pending_.size(); ++i) ::unlink(pending_[i].TempName.c_str());
}

}  // namespace zel
