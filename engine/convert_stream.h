#pragma once
// One whole input converted into one output, as a conversion into an empty
// output file does: nothing is skipped, Unknown is taken as Shift-JIS.
#include "engine/engine.h"

namespace zel {

// Uses the engine's settings with OutputToFile set. Empty input writes nothing.
void ConvertStream(Engine& engine, ByteSource& source, ByteSink& sink);

}  // namespace zel
