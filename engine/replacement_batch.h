#pragma once
// Replacements by rename that wait so that many can be made durable at once:
// one flush of the file system for a whole batch of temporary files instead
// of one per file, then the renames, then one flush per folder. An input is
// replaced only after its new text is on disk, as with a single file.
#include <cstddef>
#include <exception>
#include <optional>
#include <string>
#include <vector>

namespace zel {

struct PendingReplacement {
  std::string TempName;  // the converted text, with the input's permissions
  std::string Target;    // the file it replaces (where a link points)
};

class ReplacementBatch {
public:
  void Add(PendingReplacement replacement) { pending_.push_back(std::move(replacement)); }
  std::size_t Size() const { return pending_.size(); }

  struct Failure {
    std::size_t Index;  // the replacement that failed; those before it are in place
    std::exception_ptr Error;
  };
  // Puts every pending replacement in place, in order, and empties the batch.
  // On a failure the replacements after the failed one are dropped with their
  // temporary files, and their inputs keep their text.
  std::optional<Failure> Commit();
  // Drops every pending replacement; the inputs keep their text.
  void Discard();

private:
  void DiscardFrom(std::size_t first);
  std::vector<PendingReplacement> pending_;
};

}  // namespace zel
