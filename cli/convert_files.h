#pragma once
// zel FILE...: converts the files one after another as a run of the windowed
// program does, in place or into one output file, reporting a line per file.
#include <string>
#include <vector>

#include "engine/conv_settings.h"

namespace zel::cli {

// Converts `files` (outputFile is used while settings.OutputToFile is set).
// Reports on standard error; returns 0, or 1 when a file was aborted or a
// signal stopped the run.
int RunConvertFiles(ConvSettings& settings, const std::vector<std::string>& files,
                    const std::string& outputFile);

}  // namespace zel::cli
