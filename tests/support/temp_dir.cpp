/*
 * Gives a test its own folder under the system's temporary one and moves fixture bytes in and out
 * of it. The constructor claims the folder by creating it and the destructor deletes it, so a path
 * from Write is good only while its TempDir lives. Files are opened in binary mode, which keeps CR
 * LF and CP932 bytes unchanged on Windows.
 */
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>

#include "core/text/cp932.h"

namespace tolvik::test {

TempDir::TempDir() {
  // create_directory reports whether it made the folder, so a name another test took is never shared.
  std::random_device seed;
  std::mt19937_64 random(seed());
  const std::filesystem::path base = std::filesystem::temp_directory_path();
  // A taken name and a failed creation both just draw another number, so an unwritable base ends
  // in the throw after 100 tries.
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::filesystem::path candidate = base / ("tolvik-test-" + std::to_string(random() % 1000000000000ULL));
    std::error_code ec;
    if (std::filesystem::create_directory(candidate, ec)) {
      path_ = candidate;
      return;
    }
  }
  throw std::runtime_error("cannot create a test folder in " + base.string());
}

TempDir::~TempDir() {
  // The error_code overloads matter here: an exception leaving a destructor would end the whole
  // test program.
  std::error_code ec;
  // Tests may leave read-only folders behind; make them writable so that they can be removed.
  for (auto it = std::filesystem::recursive_directory_iterator(path_, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
    std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
  // The walk visits what is inside path_ but not path_ itself, whose own write permission is
  // needed to remove its entries.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
  std::filesystem::remove_all(path_, ec);
}

std::filesystem::path TempDir::Write(const std::filesystem::path& name, std::string_view bytes) const {
  std::filesystem::path file = *this / name;
  WriteBytes(file, bytes);
  return file;
}

std::string TempDir::Read(const std::filesystem::path& name) const {
  return ReadBytes(path_ / name);
}

void WriteBytes(const std::filesystem::path& file, std::string_view bytes) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write fixture " + file.string());
}

std::string ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  // The marker makes a comparison with the expected bytes fail with the path in its message.
  if (!in) return "<missing: " + file.string() + ">";
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string Sjis(std::u16string_view text) {
  return EncodeCp932(text);
}

}  // namespace tolvik::test
