#include "ui/target_month_boxes.h"

#include <QComboBox>

#include "lists/target_month.h"
#include "ui/window_look.h"

namespace tolvik::ui {

namespace {

void Fill(QComboBox* box, const std::vector<std::u16string>& items, const std::u16string& shown) {
  box->clear();
  for (const auto& item : items) box->addItem(Q(item));
  box->setCurrentIndex(box->findText(Q(shown), Qt::MatchExactly));
  box->setEditText(Q(shown));
}

}  // namespace

void PrepareTargetMonthBoxes(QComboBox* year, QComboBox* month) {
  // A typed "0" stays "0" instead of being completed to the first item starting with it.
  year->setCompleter(nullptr);
  month->setCompleter(nullptr);
}

void FillTargetMonthBoxes(QComboBox* year, QComboBox* month, Date today) {
  const lists::TargetMonthChoices choices = lists::InitTargetMonth(today);
  Fill(year, choices.years, choices.year);
  Fill(month, choices.months, choices.month);
}

}  // namespace tolvik::ui
