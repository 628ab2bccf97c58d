// The chalk line chart of the records page: the last drills' scores, days on the axis, the
// best as a dashed line.
//
// DrawRecordsChart draws into the box left free by the portrait and the letter picture
// (x 110 to 700, y 100 to 305, labels around it) with the platform's lines and texts, in
// whatever face the caller selected; it leaves the default font size changed. Points stand
// in fixed slots from the left, one per drill, so a short history starts at the left edge
// and grows to the right. Without drills it draws the empty axes and a short note.
#pragma once

#include "progress/history_summary.h"

void DrawRecordsChart(const history::DrillSummary& summary);  // one frame's chart
