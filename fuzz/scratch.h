#pragma once
// The scratch folder of a fuzz target, made once per process and removed when it exits.

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "core/files/text_file.h"

namespace tolvik::fuzz {

// Removed again when the fuzzer exits.
struct Scratch {
  std::filesystem::path path;
  ~Scratch() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
};

// The streaming readers read this many bytes at a time in every fuzz target that reads a file, so that
// inputs of a few hundred bytes cross the edges between reads; odd, so that UTF-16 code units and
// CR LF pairs straddle them too.
inline constexpr size_t kFuzzReadChunk = 61;

inline const std::filesystem::path& ScratchDir() {
  static const Scratch dir{[] {
    tolvik::SetReadChunkBytes(kFuzzReadChunk);
    // A memory-backed folder where there is one: every run writes several small files.
    std::error_code ec;
    std::filesystem::path base =
        std::filesystem::is_directory("/dev/shm", ec) ? "/dev/shm" : std::filesystem::temp_directory_path();
    std::string pattern = (base / "tolvik-fuzz-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) std::abort();
    return std::filesystem::path(pattern);
  }()};
  return dir.path;
}

inline std::filesystem::path WriteScratch(const char* name, const uint8_t* data, size_t size) {
  std::filesystem::path file = ScratchDir() / name;
  std::FILE* f = std::fopen(file.c_str(), "wb");
  if (!f) std::abort();
  if (size) std::fwrite(data, 1, size, f);
  std::fclose(f);
  return file;
}

inline std::filesystem::path WriteScratch(const char* name, std::string_view bytes) {
  return WriteScratch(name, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

}  // namespace tolvik::fuzz
