/*
 * Runs the engine's stream conversion from a read-ahead source to a write-behind sink; Finish
 * writes the last bytes and rethrows any write error.
 */
#include "cli/filter.h"

#include "cli/stream_io.h"
#include "engine/convert_stream.h"

namespace zel::cli {

void RunFilter(Engine& engine, int inFd, int outFd) {
  DescriptorSource source(inFd, "standard input");
  DescriptorSink sink(outFd, "standard output", engine.Settings().RemoveCtrlZ);
  ConvertStream(engine, source, sink);
  sink.Finish();
}

}  // namespace zel::cli
