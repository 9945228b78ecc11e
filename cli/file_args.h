#pragma once
// FILE arguments of zel: a quoted pattern with '*' or '?' is expanded here.
#include <string>
#include <vector>

namespace zel::cli {

// Each argument as given, or, for a pattern, the files it matches in name
// order (folders and hidden files left out; no match adds nothing).
std::vector<std::string> ExpandFileArguments(const std::vector<std::string>& args);

}  // namespace zel::cli
