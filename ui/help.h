#pragma once
// Help: HTML pages installed beside the program, opened by help context in
// the user's browser.
#include <string>

namespace zel::ui {

// The page for a help context: "<program folder>/help/<context>.html" when it
// exists, else the contents page "<program folder>/help/index.html".
std::string HelpPagePath(const std::string& programFolder, int context);

// Opens the page of `context` (0: the contents) through the desktop's URL
// handler; false when there is no page or no handler.
bool OpenHelp(int context);

}  // namespace zel::ui
