// In-memory throughput of every converter, detection and newline conversion on
// the corpus (bench/corpus, made by make_corpus.sh). Prints the median of
// several runs in MB/s of input.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "engine/convert_stream.h"
#include "engine/detect.h"
#include "engine/engine.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Discards output while counting bytes, so only conversion is timed.
class NullSink final : public zel::ByteSink {
public:
  void Write(const std::uint8_t*, std::size_t count) override { written += count; }
  void CutTrailingByteIf(std::uint8_t) override {}
  std::size_t written = 0;
};

// Reads the whole file as bytes; a missing file ends the program with status 1.
Bytes Load(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "missing %s: run bench/make_corpus.sh first\n", path.c_str());
    std::exit(1);
  }
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Times body the given number of runs and returns the middle rate after sorting; with 4 runs that
// is index 2, the upper of the two middle ones.
double MedianMBps(std::size_t bytes, int runs, const std::function<void()>& body) {
  std::vector<double> rates;
  for (int i = 0; i < runs; ++i) {
    auto start = std::chrono::steady_clock::now();
    body();
    std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    // Megabytes of input per second: 5,000,000 bytes in 0.01 s gives 500.
    rates.push_back(static_cast<double>(bytes) / 1e6 / took.count());
  }
  std::sort(rates.begin(), rates.end());
  return rates[rates.size() / 2];
}

// Each call builds an engine and allocates its buffers inside the timed body, so setup counts in
// every rate. Newline conversion is forced only when a newline kind is given.
void Convert(const Bytes& input, std::uint8_t in, std::uint8_t out, std::uint8_t newline = 0) {
  zel::ConvSettings s;
  s.InputKanjiCode = in;
  s.OutputKanjiCode = out;
  s.OutputNewlineCode = newline;
  s.ForceNewlineConv = newline != 0;
  zel::Engine engine(s);
  engine.AllocateBuffers();
  zel::MemorySource source(input);
  NullSink sink;
  zel::ConvertStream(engine, source, sink);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string dir = argc > 1 ? argv[1] : "bench/corpus";
  // Optional arguments: corpus folder, then run count, default 5.
  const int runs = argc > 2 ? std::atoi(argv[2]) : 5;
  const Bytes sjis = Load(dir + "/prose.sjis"), euc = Load(dir + "/prose.euc"), jis = Load(dir + "/prose.jis");
  const Bytes source = Load(dir + "/source.sjis");

  struct Row {
    const char* name;
    const Bytes* input;
    std::function<void()> body;
  };
  // Input codes here are 1, 2 and 3 and output codes 0, 1 and 2, matched to each row's name.
  const std::vector<Row> rows = {
      {"Shift-JIS -> EUC (prose)", &sjis, [&] { Convert(sjis, 1, 1); }},
      {"EUC -> Shift-JIS (prose)", &euc, [&] { Convert(euc, 2, 0); }},
      {"Shift-JIS -> JIS (prose)", &sjis, [&] { Convert(sjis, 1, 2); }},
      {"EUC -> JIS (prose)", &euc, [&] { Convert(euc, 2, 2); }},
      {"JIS -> Shift-JIS (prose)", &jis, [&] { Convert(jis, 3, 0); }},
      {"JIS -> EUC (prose)", &jis, [&] { Convert(jis, 3, 1); }},
      {"JIS -> JIS (prose)", &jis, [&] { Convert(jis, 3, 2); }},
      {"copy through (prose)", &sjis, [&] { Convert(sjis, 1, 0); }},
      {"Shift-JIS -> EUC (source)", &source, [&] { Convert(source, 1, 1); }},
      {"LF -> CR LF (prose, copy)", &sjis, [&] { Convert(sjis, 1, 0, 1); }},
      {"detection, 32 KiB blocks (source)", &source,
       [&] {
         // volatile keeps the results from being discarded; only whole 32768 byte blocks are
         // checked, so a shorter tail is skipped.
         volatile int sink = 0;
         for (std::size_t at = 0; at + 32768 <= source.size(); at += 32768) {
           sink = sink + static_cast<int>(zel::DetectCode(source.data() + at, 32768)) +
                  zel::IsBinary(source.data() + at, 32768);
         }
       }},
  };
  std::printf("%-36s %12s\n", "in memory (median of runs)", "MB/s");
  for (const Row& row : rows) {
    std::printf("%-36s %12.0f\n", row.name, MedianMBps(row.input->size(), runs, row.body));
    // Flushing after each row shows results as they finish.
    std::fflush(stdout);
  }
  return 0;
}
