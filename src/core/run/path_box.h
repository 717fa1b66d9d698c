#pragma once
// A path box's text as the user typed it (or a choice or a command-line argument left it): the
// routine behind a button gets the box as it stands, blanks and all. Whether the box counts as empty
// and which path it names are decided here, once.

#include <concepts>
#include <filesystem>
#include <string>
#include <string_view>

#include "core/text/text.h"
#include "core/text/utf.h"

namespace tolvik {

class PathBox {
 public:
  PathBox() = default;
  // Implicit: a box's text, a command's argument and a literal are all a path box as typed.
  template <class Text>
  requires std::convertible_to<const Text&, std::u16string_view> PathBox(const Text& typed)
      : text_(std::u16string_view(typed)) {}  // NOLINT(google-explicit-constructor)

  const std::u16string& Text() const { return text_; }
  // Nothing but blanks: no file was chosen.
  bool Blank() const { return TrimView(text_).empty(); }
  // The path the text names as it stands (surrounding blanks are part of the name).
  std::filesystem::path Path() const { return ToPath(text_); }

 private:
  std::u16string text_;
};

}  // namespace tolvik
