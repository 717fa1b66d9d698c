// The anonymizer: a copy of a claim file with the clinic's and the patients' identifying fields
// replaced by fixed dummy values and the free-text records (SJ, CO) left out.

#include "core/files/input_path.h"
#include "core/records/comma.h"
#include "core/run/messages.h"
#include "core/text/cp932.h"
#include "core/text/str_conv.h"
#include "receipt/claim_file.h"
#include "receipt/claim_tools.h"

namespace tolvik::receipt {

namespace {
const std::string& Sjis(const char16_t* text, std::string& cache) {
  if (cache.empty()) cache = EncodeCp932(text);
  return cache;
}
}  // namespace

ClaimRun Conv(const Workspace& ws, const std::filesystem::path& pstFile) {
  if (!InputExists(pstFile, InputKind::File)) return ClaimRun::Warning(kFileMissing);
  std::u16string mstKbn = u"_1";
  std::u16string mstKbn2 = u"社";
  std::u16string claimMonth;
  std::string clinicName, cardNumber;

  ClaimReader in(pstFile);
  Cp932LineWriter out(OutputPath(ws, kProvisionalClaimOutput));
  while (in.Next()) {
    switch (in.id()) {
      case RecordId::SJ:
      case RecordId::CO:
        break;
      case RecordId::IR: {
        auto& fields = in.Fields(10);
        if (TrimmedText(fields[1]) == u"2") {
          mstKbn = u"_2";
          mstKbn2 = u"国";
        }
        claimMonth = TrimmedText(fields[7]);
        fields[4] = "0123456";
        fields[6] = Sjis(u"KAVELクリニック", clinicName);
        fields[9] = "012-345-6789";
        out.RawLine(CommaText(fields));
        break;
      }
      case RecordId::RE: {
        auto& fields = in.Fields(5);
        fields[4] = EncodeCp932(u"テスト" + mstKbn2 + StrConv(DecodeCp932(fields[1]), TConversion::Wide));
        if (fields.size() > 36) fields[36].clear();
        std::string line = CommaText(fields);
        std::erase(line, '"');  // RE records go out without any double quote
        out.RawLine(line);
        break;
      }
      case RecordId::HO: {
        auto& fields = in.Fields(4);
        fields[1] = "12345678";
        fields[2].clear();
        fields[3] = Sjis(u"１２３４５", cardNumber);
        out.RawLine(CommaText(fields));
        break;
      }
      case RecordId::KO: {
        auto& fields = in.Fields(3);
        fields[1] = "12345678";
        fields[2] = "1234567";
        out.RawLine(CommaText(fields));
        break;
      }
      case RecordId::Other:
        out.RawLine(in.raw());
        break;
    }
  }

  std::u16string name = claimMonth + mstKbn + u".UKE";
  CommitClaimOutput(out, ws, name);
  return ClaimRun::Wrote(std::move(name), mstKbn2 == u"国" ? ClaimKind::Kokuho : ClaimKind::Shaho, kAnonymizedMessage);
}

}  // namespace tolvik::receipt
