// Whole-process comparison: zel against iconv, uconv and nkf (and cat as the
// floor) on the same corpus files, in every direction, interleaved runs.
// Prints median MB/s, zel's ratio to the fastest peer, and zel's peak memory.
#include <sys/resource.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

// One child's wall-clock seconds and its peak resident size as wait4's ru_maxrss reports it
// (kilobytes on Linux).
struct Run {
  double seconds;
  long maxRssKb;
};

// Checks each colon-separated PATH entry for an executable entry/tool. For PATH "/bin:/usr/bin" it
// tries "/bin/tool" and then "/usr/bin/tool". The `<=` also checks an empty segment after a
// trailing colon, which becomes "/tool". An unset PATH makes one pass over that same "/tool".
bool OnPath(const std::string& tool) {
  const char* path = std::getenv("PATH");
  std::string p = path ? path : "";
  std::size_t start = 0;
  while (start <= p.size()) {
    std::size_t end = p.find(':', start);
    if (end == std::string::npos) end = p.size();
    std::string candidate = p.substr(start, end - start) + "/" + tool;
    if (access(candidate.c_str(), X_OK) == 0) return true;
    start = end + 1;
  }
  return false;
}

// The clock starts before fork, so the child's open, exec and whole run are timed. The child reads
// `in` as stdin and writes `out` as stdout, truncated on each run. A failed open or exec exits
// 127, which the parent only warns about.
Run RunOnce(const std::vector<std::string>& argv, const std::string& in, const std::string& out) {
  auto start = std::chrono::steady_clock::now();
  pid_t pid = fork();
  if (pid == 0) {
    int ifd = open(in.c_str(), O_RDONLY);
    int ofd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (ifd < 0 || ofd < 0) _exit(127);
    dup2(ifd, 0);
    dup2(ofd, 1);
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  // A failing run is warned about, but its time still goes into the median.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "warning: %s exited with status %d\n", argv[0].c_str(), WEXITSTATUS(status));
  }
  return {took.count(), usage.ru_maxrss};
}

// Sorts a copy and returns the upper middle for an even count: 4 samples give index 2. It is only
// called on vectors that hold at least one time.
double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

struct Tool {
  std::string name;
  std::vector<std::string> argv;
};

// A label, the full input path, and the tools in the order each round runs them.
struct Direction {
  std::string name, input;
  std::vector<Tool> tools;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: process_bench ZEL CORPUS_DIR [RUNS] [SCRATCH_DIR]\n");
    return 2;
  }
  const std::string zel = argv[1], dir = argv[2];
  // A RUNS that atoi cannot read becomes 0, so no tool runs and every rate prints as 0.
  const int runs = argc > 3 ? std::atoi(argv[3]) : 5;
  // Every tool writes the same scratch file, which each run truncates and which is removed at the
  // end.
  const std::string out = std::string(argc > 4 ? argv[4] : "/tmp") + "/zel-bench-out";

  // Builds one direction's tool list; iconv and uconv take the same encoding names, and nkf takes
  // its own input and output flags.
  auto direction = [&](const std::string& name, const std::string& file, const std::string& zelIn,
                       const std::string& zelOut, const std::string& iconvFrom, const std::string& iconvTo,
                       const std::string& nkfIn, const std::string& nkfOut) {
    return Direction{name, dir + "/" + file,
                     {{"zel", {zel, zelIn, zelOut}},
                      {"iconv", {"iconv", "-f", iconvFrom, "-t", iconvTo}},
                      // -c: the corpus holds a few characters (such as the yen sign of
                      // JIS-Roman) that uconv cannot write as Shift-JIS; it skips them.
                      {"uconv", {"uconv", "-c", "-f", iconvFrom, "-t", iconvTo}},
                      {"nkf", {"nkf", "-x", nkfIn, nkfOut}},
                      {"cat", {"cat"}}}};
  };
  const std::vector<Direction> directions = {
      direction("Shift-JIS -> EUC", "prose.sjis", "-IS", "-E", "SHIFT_JIS", "EUC-JP", "-S", "-e"),
      direction("EUC -> Shift-JIS", "prose.euc", "-IE", "-S", "EUC-JP", "SHIFT_JIS", "-E", "-s"),
      direction("Shift-JIS -> JIS", "prose.sjis", "-IS", "-BJ", "SHIFT_JIS", "ISO-2022-JP", "-S", "-j"),
      direction("EUC -> JIS", "prose.euc", "-IE", "-BJ", "EUC-JP", "ISO-2022-JP", "-E", "-j"),
      direction("JIS -> Shift-JIS", "prose.jis", "-IJ", "-S", "ISO-2022-JP", "SHIFT_JIS", "-J", "-s"),
      direction("JIS -> EUC", "prose.jis", "-IJ", "-E", "ISO-2022-JP", "EUC-JP", "-J", "-e"),
      direction("Shift-JIS -> EUC, mostly ASCII", "source.sjis", "-IS", "-E", "SHIFT_JIS", "EUC-JP", "-S", "-e"),
  };

  std::printf("whole process, stdin file -> stdout file, median of %d interleaved runs, MB/s of input\n", runs);
  std::printf("%-32s %8s %8s %8s %8s %8s %10s %10s\n", "direction", "zel", "iconv", "uconv", "nkf", "cat",
              "zel/best", "zel RSS");
  for (const Direction& d : directions) {
    FILE* f = std::fopen(d.input.c_str(), "rb");
    if (!f) {
      std::fprintf(stderr, "missing %s: run bench/make_corpus.sh first\n", d.input.c_str());
      return 1;
    }
    std::fseek(f, 0, SEEK_END);
    const double mb = static_cast<double>(std::ftell(f)) / 1e6;
    std::fclose(f);

    std::map<std::string, std::vector<double>> seconds;
    long zelRss = 0;
    // Each round runs every tool once, so drifting system load spreads over all tools rather than
    // over one tool's batch of runs.
    for (int r = 0; r < runs; ++r) {
      for (const Tool& t : d.tools) {
        // A bare name not found on PATH is skipped. A name with a slash, such as ./zel, is always
        // run.
        if (!OnPath(t.argv[0]) && t.argv[0].find('/') == std::string::npos) continue;
        Run run = RunOnce(t.argv, d.input, out);
        seconds[t.name].push_back(run.seconds);
        if (t.name == "zel") zelRss = std::max(zelRss, run.maxRssKb);
      }
    }
    // MB/s from the median time; a tool that never ran has no entry and rates 0.
    auto rate = [&](const std::string& tool) {
      auto it = seconds.find(tool);
      return it == seconds.end() ? 0.0 : mb / Median(it->second);
    };
    // cat is left out of the best because it only copies bytes. With no converter found, the ratio
    // prints as 0.
    const double best = std::max({rate("iconv"), rate("uconv"), rate("nkf")});
    std::printf("%-32s %8.0f %8.0f %8.0f %8.0f %8.0f %9.1fx %8ld kB\n", d.name.c_str(), rate("zel"), rate("iconv"),
                rate("uconv"), rate("nkf"), rate("cat"), best > 0 ? rate("zel") / best : 0.0, zelRss);
    std::fflush(stdout);
  }
  unlink(out.c_str());
  return 0;
}
