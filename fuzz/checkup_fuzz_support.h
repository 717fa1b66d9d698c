/*
 * Hands fuzz targets one temporary folder and writes input bytes into it as named files, so that
 * readers taking a path can be run on them.
 */
#pragma once
// A scratch folder for the checkup fuzz targets, made once per process.

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

namespace tolvik::fuzz {

inline const std::filesystem::path& ScratchDir() {
  static const std::filesystem::path dir = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "tolvik-fuzz-XXXXXX").string();
    // mkdtemp replaces the X's inside pattern's own buffer, so the path is built from it
    // afterwards.
    if (!::mkdtemp(pattern.data())) std::abort();
    return std::filesystem::path(pattern);
  }();
  return dir;
}

inline std::filesystem::path WriteScratch(const char* name, const uint8_t* data, size_t size) {
  std::filesystem::path file = ScratchDir() / name;
  std::FILE* f = std::fopen(file.c_str(), "wb");
  if (!f) std::abort();
  if (size) std::fwrite(data, 1, size, f);
  std::fclose(f);
  return file;
}

}  // namespace tolvik::fuzz
