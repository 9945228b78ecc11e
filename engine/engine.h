#pragma once
// The conversion engine: the three buffers, the byte streams over them, the
// newline layer below the output, and the converters that run over the streams.
// One Engine lives as long as the window (or one zel process) and converts one
// input at a time; tests create fresh ones.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/byte_io.h"
#include "engine/conv_settings.h"
#include "engine/zel_file.h"

namespace zel {

class Engine {
public:
  static constexpr std::size_t kInputBufferSize = 32768;
  static constexpr std::size_t kOutputBufferSize = 32768;
  static constexpr std::size_t kNewlineBufferSize = 2 * kOutputBufferSize;
  static constexpr int EndOfInput = -1;

  explicit Engine(ConvSettings& settings) : settings_(settings) {}
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  ConvSettings& Settings() { return settings_; }

  // ---- buffers and streams ----
  void AllocateBuffers();
  void FreeBuffers();
  bool BuffersAllocated() const { return InputBuffer != nullptr; }

  // Starts a new input: TotalRead = 0, no block delivered yet.
  void BeginInput(ByteSource& source);
  // Starts a new output: PendingCR cleared, OutCur at the start of OutputBuffer.
  void BeginOutput(ByteSink& sink);

  // Reads the next block (BlockStart, LastReadCount bytes); true when the input
  // has ended (nothing was read).
  bool ReadBlock();

  int GetByte() {
    if (InCur == InEnd && ReadBlock()) return EndOfInput;
    return *InCur++;
  }
  // Gives back the byte just delivered by GetByte, so it is examined again.
  void UngetByte() { --InCur; }

  void PutByte(std::uint8_t b) {
    if (OutCur == OutEnd) FlushOutput();
    *OutCur++ = b;
  }
  void FlushOutput();

  // ---- newline layer ----
  static NewlineKind FirstNewline(const std::uint8_t* bytes, std::size_t n);
  // Decides NewlineMode for a file from its first block.
  void DecideNewlineMode(bool binary);
  std::size_t ToCrLf(const std::uint8_t* block, std::size_t n);
  std::size_t ToSingleNewline(const std::uint8_t* block, std::size_t n, std::uint8_t t);
  void RemoveTrailingCtrlZ();

  // ---- classification and dispatch ----
  // Decides NewlineMode and FileCode from the first block, and whether the entry is skipped.
  void ClassifyInput(TZELFile& entry);
  // Runs the converter for FileCode and OutputKanjiCode over the whole input.
  void Dispatch();

  // ---- converters (they run from the current input to EndOfInput) ----
  void CopyThrough();
  void ConvertSjisToEuc();
  void ConvertEucToSjis();
  void ConvertSjisToJis();
  void ConvertEucToJis();
  void ConvertJisToSjis();
  void ConvertJisToEuc();
  void ConvertJisToJis();

  // ---- state, public so that the driver and the tests can see it ----
  std::unique_ptr<std::uint8_t[]> InputBuffer;
  std::unique_ptr<std::uint8_t[]> OutputBuffer;
  std::unique_ptr<std::uint8_t[]> NewlineBuffer;

  ByteSource* InputFile = nullptr;
  ByteSink* OutputFile = nullptr;
  // The current input block: in InputBuffer, or in memory the source holds.
  const std::uint8_t* BlockStart = nullptr;
  const std::uint8_t* InCur = nullptr;
  const std::uint8_t* InEnd = nullptr;
  std::uint8_t* OutCur = nullptr;
  std::uint8_t* OutEnd = nullptr;
  std::uint64_t TotalRead = 0;
  std::uint64_t LastReadCount = 0;
  NewlineKind NewlineMode = NewlineKind::None;
  bool PendingCR = false;
  CodeKind FileCode = CodeKind::NotExamined;

  // JIS writer and reader state, reset by every converter.
  bool InKanjiOut = false;
  bool InKanaOut = false;
  bool KanjiMode = false;
  bool KanaMode = false;

private:
  // JIS writer helpers.
  void WriteKanjiIn();
  void WriteKanjiOut();
  void CloseShift();
  void LeaveKanjiOrKana();
  void EnterKanji();
  // Reads the rest of an ESC sequence for the JIS readers; `rewrite` is set for JIS -> JIS.
  // Returns false when the input ended inside it.
  bool ReadEscape(bool rewrite);
  void ResetShiftState() { InKanjiOut = InKanaOut = KanjiMode = KanaMode = false; }

  // Fast paths: each converts whole characters while they and their output fit in
  // the current blocks, exactly as the byte-at-a-time loop would, then returns.
  void FastCopy();
  void FastSjisToEuc();
  void FastEucToSjis();
  void FastSjisToJis();
  void FastEucToJis();
  template <bool ToEuc>
  void FastJisTo8Bit();
  template <bool ToEuc>
  void ConvertJisTo8Bit();
  void FastJisToJis();

  ConvSettings& settings_;
};

}  // namespace zel
