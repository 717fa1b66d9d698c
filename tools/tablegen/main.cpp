// tolvik-gen-tables SRC_CORE_DIR: writes the core's conversion data from the ICU on this machine.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>

#include "table_gen.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: tolvik-gen-tables SRC_CORE_DIR\n");
    return 2;
  }
  try {
    const std::filesystem::path dir = argv[1];
    // Both texts are generated before either file is opened, so an exception from the generator
    // leaves the existing files untouched.
    const std::pair<const char*, std::string> files[] = {
        {tolvik::tablegen::kCp932DataFile, tolvik::tablegen::Cp932DataSource()},
        {tolvik::tablegen::kCaseDataFile, tolvik::tablegen::CaseDataSource()},
    };
    for (const auto& [name, text] : files) {
      // Binary mode keeps "\n" as one byte on Windows too.
      std::ofstream out(dir / name, std::ios::binary | std::ios::trunc);
      out << text;
      // Flushing brings out write errors while they can still be reported; a file that failed to
      // open ends up here as well.
      if (!out.flush()) {
        std::fprintf(stderr, "cannot write %s\n", (dir / name).string().c_str());
        return 1;
      }
      std::printf("%s\n", (dir / name).string().c_str());
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
