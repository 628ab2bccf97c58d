// The players page's offer of one report of every child of the family, as
// `yume-math --report --all-players` writes it: the R key, hinted beside the page's heading where
// nothing else is written, and from the first tap or click of the run on a button there instead.
//
//   if (FamilyReportAsked(keys_, taps_)) return PlayersExit::FamilyReport;  // on the list only
//   DrawFamilyReportKey(taps_);
//
// The frame loop writes the report (app/records_report.h) and the page's letter says what came of it.
#pragma once

#include "common/chalk_style.h"
#include "common/page_keys.h"
#include "common/taps.h"

constexpr chalk::Box kFamilyReportBox{520, 30, 230, 46};  // the button, clear of the heading and her portrait

bool FamilyReportAsked(PageKeys& keys, const Taps& taps);  // R let go, or the button tapped, this frame
void DrawFamilyReportKey(const Taps& taps);                // the hint, or the button lit while pressed
