// The anonymizer: a copy of a claim file with the clinic's and the patients' identifying fields
// replaced by fixed dummy values and the free-text records (SJ, CO) left out.

#include <algorithm>

#include "core/files/input_path.h"
#include "core/records/comma.h"
#include "core/run/messages.h"
#include "core/text/cp932.h"
#include "core/text/str_conv.h"
#include "core/text/text.h"
#include "receipt/claim_file.h"
#include "receipt/claim_tools.h"

namespace tolvik::receipt {

namespace {

constexpr std::string_view kClinicCode = "0123456";
constexpr std::string_view kTelephone = "012-345-6789";
constexpr std::string_view kInsurerNumber = "12345678";
constexpr std::string_view kRecipientNumber = "1234567";

// The run's account: the records written, the receipts whose patient name was replaced (every RE
// record), the insurer numbers (one an HO record) and the payer numbers (one a KO record) replaced,
// and the free-text records left out.
constexpr char16_t kNamesFact[] = u"氏名を置き換えたレセプト";
constexpr char16_t kInsuranceFact[] = u"置き換えた保険者番号";
constexpr char16_t kPublicExpenseFact[] = u"置き換えた公費負担者番号";
constexpr char16_t kFreeTextRule[] = u"症状詳記・コメント";

// The dummy texts in CP932, encoded when a run first needs them.
const std::string& Cp932Of(const char16_t* text, std::string& cache) {
  if (cache.empty()) cache = EncodeCp932(text);
  return cache;
}

// The dummy patient name: `prefix` (テスト and the kind letter) and the receipt number in full-width
// characters.
void DummyName(std::string_view prefix, std::string_view receiptNumber, std::string& name) {
  name = prefix;
  // ASCII digits become the full-width digits 82 4F to 82 58; anything else goes through StrConv.
  if (!receiptNumber.empty() && receiptNumber.size() <= kStrConvLimit &&
      std::all_of(receiptNumber.begin(), receiptNumber.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    for (char c : receiptNumber) {
      name.push_back('\x82');
      name.push_back(static_cast<char>(0x4F + (c - '0')));
    }
    return;
  }
  AppendCp932(StrConv(DecodeCp932(receiptNumber), TConversion::Wide), name);
}

}  // namespace

ClaimRun Conv(const Workspace& ws, const std::filesystem::path& claimFile) {
  if (!InputExists(claimFile, InputKind::File)) return ClaimRun::Warning(kFileMissing);
  std::u16string kindSuffix = u"_1";
  std::u16string kindLetter = u"社";
  std::string namePrefix = EncodeCp932(u"テスト" + kindLetter);
  std::u16string claimMonth;

  ClaimReader in(claimFile);
  Cp932LineWriter out(OutputPath(ws, kProvisionalClaimOutput));
  std::string scratch;
  std::string name;
  std::string line;
  std::string clinicName, cardNumber;
  uint64_t written = 0, receipts = 0, insurance = 0, publicExpense = 0, freeText = 0;
  while (in.Next()) {
    line.clear();
    switch (in.id()) {
      case RecordId::SJ:
      case RecordId::CO:
        ++freeText;
        continue;
      case RecordId::IR: {
        CommaRecord& fields = in.Fields(10);
        if (TrimBytes(fields.Field(1, scratch)) == "2") {
          kindSuffix = u"_2";
          kindLetter = u"国";
          namePrefix = EncodeCp932(u"テスト" + kindLetter);
        }
        claimMonth = TrimmedText(fields.Field(7, scratch));
        fields.Set(4, kClinicCode);
        fields.Set(6, Cp932Of(u"KAVELクリニック", clinicName));
        fields.Set(9, kTelephone);
        fields.AppendCommaText(line);
        break;
      }
      case RecordId::RE: {
        CommaRecord& fields = in.Fields(5);
        DummyName(namePrefix, fields.Field(1, scratch), name);
        fields.Set(4, name);
        if (fields.HasFields(37)) fields.Set(36, {});
        fields.AppendWithoutQuotes(line);  // RE records go out without any double quote
        ++receipts;
        break;
      }
      case RecordId::HO: {
        CommaRecord& fields = in.Fields(4);
        fields.Set(1, kInsurerNumber);
        fields.Set(2, {});
        fields.Set(3, Cp932Of(u"１２３４５", cardNumber));
        fields.AppendCommaText(line);
        ++insurance;
        break;
      }
      case RecordId::KO: {
        CommaRecord& fields = in.Fields(3);
        fields.Set(1, kInsurerNumber);
        fields.Set(2, kRecipientNumber);
        fields.AppendCommaText(line);
        ++publicExpense;
        break;
      }
      case RecordId::Other:
        out.RawLine(in.raw());
        ++written;
        continue;
    }
    out.RawLine(line);
    ++written;
  }

  std::u16string name16 = claimMonth + kindSuffix + u".UKE";
  CommitClaimOutput(out, ws, name16);
  ClaimRun run = ClaimRun::Wrote(std::move(name16), kindLetter == u"国" ? ClaimKind::Kokuho : ClaimKind::Shaho,
                                 kAnonymizedMessage);
  run.run.account = {CountFact(kLinesWrittenFact, written), CountFact(kNamesFact, receipts),
                     CountFact(kInsuranceFact, insurance), CountFact(kPublicExpenseFact, publicExpense),
                     LeftOutFact(kFreeTextRule, freeText)};
  return run;
}

}  // namespace tolvik::receipt
