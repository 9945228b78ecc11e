/*
 * Each argument whose file-name part holds '*' or '?' expands to the matching entries that are
 * neither folders nor hidden, each prefixed with the argument's folder part. Other arguments,
 * including those with a pattern only in the folder part, pass through unchanged.
 */
#include "cli/file_args.h"

#include "engine/path_utils.h"
#include "os/dir_search.h"

namespace zel::cli {

std::vector<std::string> ExpandFileArguments(const std::vector<std::string>& args) {
  std::vector<std::string> files;
  for (const std::string& arg : args) {
    if (FileNamePart(arg).find_first_of("*?") == std::string::npos) {
      files.push_back(arg);
      continue;
    }
    const std::string folder = FolderPart(arg);
    for (const os::FoundFile& match : os::FindMatching(arg)) {
      if (!match.Directory && !match.Hidden) files.push_back(folder + match.Name);
    }
  }
  return files;
}

}  // namespace zel::cli
