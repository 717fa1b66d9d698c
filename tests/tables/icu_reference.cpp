/*
 * Wraps ICU's converter and case functions so that tests can ask for one character at a time. Both
 * directions of IcuCp932 share one converter and reset it before each conversion, so no state
 * carries over between calls.
 */
#include "icu_reference.h"

#include <unicode/uchar.h>
#include <unicode/ucnv.h>
#include <unicode/ustring.h>

#include <stdexcept>

namespace tolvik::test {

IcuCp932::IcuCp932() {
  UErrorCode status = U_ZERO_ERROR;
  conv_ = ucnv_open("windows-932", &status);
  if (U_FAILURE(status) || !conv_) throw std::runtime_error("ICU has no windows-932 converter");
  ucnv_setFallback(conv_, false);
  // ICU functions return at once when status already holds a failure, hence the reset before each
  // call.
  status = U_ZERO_ERROR;
  ucnv_setSubstChars(conv_, "?", 1, &status);
  status = U_ZERO_ERROR;
  // Malformed bytes now stop with an error, which DecodeOne turns into 0.
  ucnv_setToUCallBack(conv_, UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
}

IcuCp932::~IcuCp932() {
  ucnv_close(conv_);
}

char16_t IcuCp932::DecodeOne(std::string_view bytes) {
  UChar out[4];
  UErrorCode status = U_ZERO_ERROR;
  ucnv_reset(conv_);
  int32_t n = ucnv_toUChars(conv_, out, 4, bytes.data(), static_cast<int32_t>(bytes.size()), &status);
  if (U_FAILURE(status) || n != 1 || out[0] == 0xFFFD) return 0;
  return out[0];
}

uint16_t IcuCp932::EncodeOne(char16_t unit) {
  UChar c = unit;
  char out[8];
  UErrorCode status = U_ZERO_ERROR;
  ucnv_reset(conv_);
  int32_t n = ucnv_fromUChars(conv_, out, sizeof out, &c, 1, &status);
  if (U_FAILURE(status) || n < 1 || n > 2) return 0x3F;
  // A unit without a code arrives here as "?", which decodes to U+003F and not to the unit.
  if (DecodeOne(std::string_view(out, static_cast<size_t>(n))) != unit) return 0x3F;
  auto b0 = static_cast<unsigned char>(out[0]);
  // For example, U+3042 gives the bytes 82 A0 and returns 0x82A0.
  return n == 1 ? b0 : static_cast<uint16_t>((b0 << 8) | static_cast<unsigned char>(out[1]));
}

std::u16string IcuFromUtf8(std::string_view bytes) {
  // No UTF-8 byte yields more than one UTF-16 unit, so this always has room, terminator included.
  std::u16string out(bytes.size() + 1, u'\0');
  int32_t length = 0;
  UErrorCode status = U_ZERO_ERROR;
  u_strFromUTF8WithSub(reinterpret_cast<UChar*>(out.data()), static_cast<int32_t>(out.size()), &length, bytes.data(),
                       static_cast<int32_t>(bytes.size()), 0xFFFD, nullptr, &status);
  if (U_FAILURE(status)) throw std::runtime_error("u_strFromUTF8WithSub failed");
  out.resize(static_cast<size_t>(length));
  return out;
}

// Maps one code point to one, so U+00DF stays as it is and does not become "SS".
char32_t IcuToUpper(char32_t c) {
  return static_cast<char32_t>(u_toupper(static_cast<UChar32>(c)));
}
char32_t IcuToLower(char32_t c) {
  return static_cast<char32_t>(u_tolower(static_cast<UChar32>(c)));
}

}  // namespace tolvik::test
