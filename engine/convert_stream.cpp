/*
 * Runs the engine once over a source and sink: read the first block, classify it, convert, flush,
 * then trim a trailing Ctrl-Z when set.
 */
#include "engine/convert_stream.h"

namespace zel {

void ConvertStream(Engine& engine, ByteSource& source, ByteSink& sink) {
  ConvSettings& settings = engine.Settings();
  settings.OutputToFile = true;
  settings.ApplyEscapeSequence();

  engine.BeginInput(source);
  if (engine.ReadBlock()) return;

  TZELFile entry;
  entry.Status = status::Ready;
  engine.ClassifyInput(entry);
  engine.BeginOutput(sink);
  engine.Dispatch();
  engine.FlushOutput();
  if (settings.RemoveCtrlZ) engine.RemoveTrailingCtrlZ();
}

}  // namespace zel
