#pragma once
// Converts one input stream into one output stream, as a conversion into an
// empty output file would.
#include "engine/conv_settings.h"
#include "engine/engine.h"

namespace zel::cli {

// Throws os::OsError when reading or writing fails.
void RunFilter(Engine& engine, int inFd, int outFd);

}  // namespace zel::cli
