// Reads a CP932 file line by line, decoding every line to UTF-16, and writes it back through the
// CP932 writer: the work every claim-file tool does at the least.

#include <cstdio>
#include <string>

#include "core/files/cp932_line_writer.h"
#include "core/files/error.h"
#include "core/files/text_file.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: bench_cp932_roundtrip INPUT OUTPUT\n");
    return 2;
  }
  try {
    tolvik::Cp932LineReader reader(argv[1]);
    tolvik::Cp932LineWriter writer(argv[2]);
    std::string raw;
    std::u16string text;
    while (reader.Next(raw, text)) writer.Line(text);
    writer.Commit();
  } catch (const tolvik::Error& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 2;
  }
  return 0;
}
