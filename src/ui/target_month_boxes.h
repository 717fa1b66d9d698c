#pragma once
// The year and month boxes of the postal-code and health-checkup windows: editable drop-downs whose
// text is used as typed.

#include "core/run/date.h"

class QComboBox;

namespace tolvik::ui {

// Once, after the layout is set up: typing is not completed from the items.
void PrepareTargetMonthBoxes(QComboBox* year, QComboBox* month);

// The starting items and texts: the three era years around `today` with today's shown, the twelve
// months with today's shown.
void FillTargetMonthBoxes(QComboBox* year, QComboBox* month, Date today);

}  // namespace tolvik::ui
