#pragma once
// A fresh folder per test, removed afterwards, and small helpers to make fixture files from bytes.

#include <filesystem>
#include <string>
#include <string_view>

namespace tolvik::test {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // A name may hold "/": the path has the platform's separators, as the program shows paths.
  std::filesystem::path operator/(const std::filesystem::path& name) const { return (path_ / name).make_preferred(); }

  // Writes `bytes` to a file in the folder and returns its path.
  std::filesystem::path Write(const std::filesystem::path& name, std::string_view bytes) const;
  std::string Read(const std::filesystem::path& name) const;

 private:
  std::filesystem::path path_;
};

void WriteBytes(const std::filesystem::path& file, std::string_view bytes);
std::string ReadBytes(const std::filesystem::path& file);

// CP932 bytes of a UTF-16 text (for expected outputs written in the test as text).
std::string Sjis(std::u16string_view text);

}  // namespace tolvik::test
