// The rules that turn a chart number (RE field 13) into the patient number proper: the three modes
// of the mode box and the prefix rule.

#include "core/run/settings_keys.h"
#include "core/text/text.h"
#include "receipt/claim_tools.h"

namespace tolvik::receipt {

namespace {

// Keeps what stands before the first `symbol`, trimmed, and then drops every half-width space.
void CutAt(std::u16string& s, char16_t symbol) {
  size_t at = s.find(symbol);
  if (at != std::u16string::npos) s = Trim(std::u16string_view(s).substr(0, at));
  std::erase(s, u' ');
}

struct Positions {
  int start;
  int end;
  bool Usable() const { return start >= 1 && end >= 1 && start < end; }
};

Positions ReadPositions(const BranchOptions& options) {
  return {ReadIntDef(Trim(options.startText), 0), ReadIntDef(Trim(options.endText), 0)};
}

// Positions start..end (1-based, inclusive) of `s`; those beyond its end are simply missing.
std::u16string Slice(std::u16string_view s, Positions p) {
  size_t from = static_cast<size_t>(p.start - 1);
  if (from >= s.size()) return {};
  return Trim(s.substr(from, static_cast<size_t>(p.end - p.start + 1)));
}

}  // namespace

std::u16string GetKnjBng(std::u16string_view chartNumber) {
  std::u16string s = Trim(chartNumber);
  CutAt(s, u'-');
  CutAt(s, u'/');
  CutAt(s, u'*');
  return s;
}

std::u16string GetKnjBng2(std::u16string_view chartNumber, const BranchOptions& options) {
  std::u16string s = Trim(chartNumber);
  Positions p = ReadPositions(options);
  return p.Usable() ? Slice(s, p) : s;
}

std::u16string GetKnjBng3(std::u16string_view chartNumber, const BranchOptions& options) {
  Positions p = ReadPositions(options);
  return p.Usable() ? Slice(chartNumber, p) : Trim(chartNumber);
}

KnjPfxSettings KnjPfxSettings::Read(const Workspace& ws) {
  KnjPfxSettings s;
  s.chr = settings::KnjPfxChr(ws, s.chr);
  s.num = settings::KnjPfxNum(ws, s.num);
  s.len = settings::KnjPfxLen(ws, s.len);
  return s;
}

std::u16string ConvKnjPfx(std::u16string_view chartNumber, const KnjPfxSettings& settings) {
  std::u16string r = Trim(chartNumber);
  const std::u16string prefix = Trim(settings.chr);
  const std::u16string replacement = Trim(settings.num);
  if (prefix.empty() || replacement.empty()) return r;
  if (!std::u16string_view(r).starts_with(prefix)) return r;
  std::u16string rest = r.substr(prefix.size());
  std::erase_if(rest, [](char16_t c) { return c == u' ' || c == u'\u3000'; });
  if (rest.empty()) return r;
  for (char16_t c : rest)
    if (c < u'0' || c > u'9') return r;
  if (settings.len > 0 && rest.size() < static_cast<size_t>(settings.len))
    rest.insert(0, static_cast<size_t>(settings.len) - rest.size(), u'0');
  return replacement + rest;
}

}  // namespace tolvik::receipt
