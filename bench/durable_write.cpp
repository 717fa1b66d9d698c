// What the durable commit costs: writes the same bytes as an output the way the atomic writer does
// (data to the disk before the rename, the folder after it) and, for reference, the same temporary
// file and rename without either flush. Prints the median seconds of each.
//
// usage: bench_durable_write INPUT OUTPUT_FOLDER [RUNS]

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "core/files/atomic_file.h"
#include "core/files/text_file.h"

namespace {

double Seconds(const auto& run) {
  auto start = std::chrono::steady_clock::now();
  run();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void WriteWithoutFlush(const std::filesystem::path& target, const std::string& bytes) {
  std::filesystem::path temp = target;
  temp += ".plain-tmp";
  std::FILE* f = std::fopen(temp.string().c_str(), "wb");
  if (!f) throw std::runtime_error("cannot create " + temp.string());
  for (size_t at = 0; at < bytes.size(); at += 1 << 20)
    std::fwrite(bytes.data() + at, 1, std::min<size_t>(1 << 20, bytes.size() - at), f);
  std::fclose(f);
  std::filesystem::rename(temp, target);
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s INPUT OUTPUT_FOLDER [RUNS]\n", argv[0]);
    return 2;
  }
  const std::string bytes = tolvik::ReadFileBytes(argv[1]);
  const std::filesystem::path folder = argv[2];
  const int runs = argc > 3 ? std::stoi(argv[3]) : 5;
  std::vector<double> durable, plain;
  for (int i = 0; i < runs; ++i) {
    plain.push_back(Seconds([&] { WriteWithoutFlush(folder / "plain.out", bytes); }));
    durable.push_back(Seconds([&] {
      tolvik::AtomicFileWriter writer(folder / "durable.out");
      for (size_t at = 0; at < bytes.size(); at += 1 << 20) writer.Write(std::string_view(bytes).substr(at, 1 << 20));
      writer.Commit();
    }));
  }
  std::printf("%.1f MB: durable commit %.3f s, without flushes %.3f s (median of %d)\n", bytes.size() / 1e6,
              Median(durable), Median(plain), runs);
  return 0;
}
